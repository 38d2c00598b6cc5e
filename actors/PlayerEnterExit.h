#pragma once
// On the player character: offers the HUD's sit-in button while the player faces a car that is
// free (a ray ahead, `maxRayDistance` long, from the player's feet or, third person, from
// `rayHeight` up) and starts getting in by the button: a fade, then "Act" a second later. The
// kit's enter/exit key presses the button. A level that starts in the car seats the player through
// `startSitIn`. The player's third-person camera shows while this component is enabled.
#include "platform/Platform.h"
#include "platform/physics/Physics.h"

class GameManager;
class HUD_PopupManager;

enum class PlayerType { FPS, TPS };
BUSY_ENUM(PlayerType, "FPS", "TPS");

class PlayerEnterExit : public Component {
    BUSY_COMPONENT(PlayerEnterExit)
public:
    PlayerType playerType = PlayerType::FPS;
    Ref<SceneObject> rootOfPlayer;  // what the car takes in; the root of this hierarchy when unset
    float maxRayDistance = 2;
    float rayHeight = 1;            // the ray's height above the player, third person
    Ref<SceneObject> TPSCamera;
    Ref<GameManager> gameManager;   // found by tag when unset

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    void Sitin();  // the sit-in button
    TimedSequence SitCar(Ref<SceneObject> car);
    void startSitIn(Ref<SceneObject> Mycar);

private:
    void findGameManager();
    HUD_PopupManager& hud();
    // "Act" with the player to the car controller's object above `part`; nothing without one.
    void sendAct(const SceneObject& part);

    Ref<Button> SitInCar;
    RaycastHit hit2;  // the last look ahead
};
