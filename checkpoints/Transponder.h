#pragma once
// A chain link that carries the player on foot to another place behind a fade: cover the
// screen, move the player to TargetLocation, swap the two environments, advance, uncover.
#include "platform/Platform.h"

class LevelManager;

class Transponder : public Component {
    BUSY_COMPONENT(Transponder)
public:
    Ref<SceneObject> TargetLocation;  // its position and rotation are given to the player
    Ref<LevelManager> LM;             // found at start-up; its HUD's fader covers the move
    Ref<SceneObject> OldEnv;
    Ref<SceneObject> NewEnv;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void ActivateNext();
    TimedSequence Transpond(Collider& other);

private:
    void swapEnvironments();
};
