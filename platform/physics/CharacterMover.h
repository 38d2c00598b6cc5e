#pragma once
// Walks a character from the movement stick. Each physics step the stick's axes (x to the
// right, y forward) move the object at `speed` units per second in the horizontal plane of
// `relativeTo` (usually the camera; the world's axes when unset), turning it to face where it
// goes. Solid colliders in the way stop the character's first solid collider, which then
// slides along them. Give the character a kinematic Rigidbody so trigger volumes see it.
// Without a `stick` it takes the scene's first movement stick at its first run.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/kits/MovementStick.h"

class CharacterMover : public Component {
    BUSY_COMPONENT(CharacterMover)
public:
    Ref<MovementStick> stick;
    Ref<SceneObject> relativeTo;
    float speed = 5;
    bool turnToMove = true;

    void start() override;
    void fixedUpdate() override;

private:
    void walk(Vec3 motion);
};
