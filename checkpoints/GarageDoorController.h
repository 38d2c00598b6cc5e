#pragma once
// The garage door: opens ("door" := 1) for the player on foot or for the player's vehicle
// while riding, and closes ("door" := 0) when that collider leaves. A collider whose kind does
// not match the player's state is ignored.
#include "platform/Platform.h"
#include "platform/animation/Animator.h"

class LevelManager;

class GarageDoorController : public Component {
    BUSY_COMPONENT(GarageDoorController)
public:
    Ref<SceneObject> GarageDoor;
    Ref<Animator> anim;     // the door's controller, taken at start-up
    Ref<LevelManager> LM;   // source of the player's state

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    bool qualifies(Collider& other);
};
