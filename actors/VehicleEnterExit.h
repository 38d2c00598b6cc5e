#pragma once
// Getting into and out of a drivable car, on the car. The message "Act" (with the player)
// seats the player: the car camera, the riding state, the vehicle controls and the minimap's
// camera switch over, the driver figure shows, and the car's sit-in objective is reported;
// for `waitTime` after that, getting out is refused. The vehicle controls come on with the HUD:
// a level that starts in the car leaves them to its start button. The HUD's get-out button,
// shown while the car holds the player and is slower than 0.1, switches all of it back under a
// fade and puts the player out at `getOutPosition` a second later, back where the player stood
// in the scene before getting in. The kit's enter/exit key presses that button: it is a second
// way to get out, never a different one. The button is shared by every car: only the car that
// holds the player shows and hides it.
#include <string>

#include "platform/Platform.h"
#include "platform/vehicle/CarController.h"

class GameManager;
class HUD_PopupManager;
class LevelManager;

class VehicleEnterExit : public Component {
    BUSY_COMPONENT(VehicleEnterExit)
public:
    Ref<SceneObject> getOutPosition;  // made 1.5 to the car's left when the scene gives none
    Ref<SceneObject> Driver;          // shown while the player is inside
    bool isPlayerIn = false;
    bool opened = false;              // this car holds the player
    float waitTime = 1;               // seconds after getting in during which getting out is refused
    std::string sitInObjectiveName = "SitInCar";
    std::string GetOutObjectiveName = "GetOutofCar";

    void onCreate() override;
    void start() override;
    void update() override;

    TimedSequence Act(Ref<SceneObject> fpsplayer);
    void GetIn();
    void GetOutofCar();  // the get-out button
    void GetOut();
    TimedSequence DisableDashboard();

private:
    LevelManager& levelManager();
    HUD_PopupManager& hud();
    void pointMinimapAt(SceneObject* rig, bool atTheCamera);
    SceneObject* homeOutside() const;

    Ref<CarController> carController;
    Ref<SceneObject> carCamera;
    Ref<SceneObject> player;
    Ref<SceneObject> dashboard;
    Ref<GameManager> gameManager;
    Ref<Button> GetOutCar;
    bool temp = false;           // the lock period after getting in is running
    bool showsGetOut_ = false;   // this car showed the shared get-out button last frame
    Ref<SceneObject> playerHome_;  // the player's parent before getting in
};
