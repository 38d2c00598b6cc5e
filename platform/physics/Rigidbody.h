#pragma once
// A body for the colliders on its object and below it. Static never moves by physics.
// Kinematic follows its object's placement by code and pushes dynamic bodies away. Dynamic is
// simulated (gravity, velocity, drag, contacts) and its pose and velocities are written back to
// the object after each physics step; its shape is the first solid collider on its own object
// (other colliders of the body follow it), and without one it moves but touches nothing.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

enum class BodyType { Static, Kinematic, Dynamic };
BUSY_ENUM(BodyType, "Static", "Kinematic", "Dynamic");

class Rigidbody : public Component {
    BUSY_COMPONENT(Rigidbody)
public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float drag = 0;  // each step the velocity is divided by 1 + drag * dt: 100 all but stops it
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool freezeRotation = false;
    Vec3 velocity{};         // world units per second (dynamic bodies)
    Vec3 angularVelocity{};  // radians per second about the world axes (dynamic bodies)

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onRemove() override;
};
