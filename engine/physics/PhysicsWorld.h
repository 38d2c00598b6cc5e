#pragma once
// The physics back end, on Bullet. Every collider that takes part is one Bullet object; a
// dynamic Rigidbody simulates as a Bullet rigid body shaped by the first solid collider on its
// object. Each fixed step: changed bodies and shapes are rebuilt, poses that game code changed
// are copied into Bullet, Bullet simulates, dynamic bodies write their pose and velocities
// back to their objects, and the contacts are reported (PhysicsContacts.h). Cars of the
// vehicle kit ride their dynamic bodies as raycast vehicles (PhysicsVehicles.h).
//
// A step costs what moves, not what rests: colliders tell the world when their data is set and
// the objects they hang on when their pose is set, so only those are looked at; resting trigger
// volumes wait in a grid (VolumeGrid.h) for the colliders that move to come near them, outside
// Bullet's broadphase, which is asked only when it can find something; and a step in which
// nothing moved keeps the last step's contacts.
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsContacts.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/VehiclePhysics.h"

class PhysicsWorld : public FrameStage, public PhysicsScene, public VehiclePhysics {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // FrameStage
    void sceneChanged() override;
    void physicsStep(float dt) override;

    // PhysicsScene
    void colliderJoined(Collider& c) override;
    void colliderLeft(Collider& c) override;
    void colliderRemoved(Collider& c) override;
    void colliderChanged(Collider& c) override;
    void bodyJoined(Rigidbody& b) override;
    void bodyLeft(Rigidbody& b) override;
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers, RaycastHit& hit) override;
    bool sweep(const Collider& c, Vec3 motion, RaycastHit& hit) override;
    bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit) override;

    // VehiclePhysics
    void vehicleJoined(CarController& car) override;
    void vehicleLeft(CarController& car) override;

    // For tools, tests and benchmarks.
    PhysicsContacts& contacts();
    bool takesPart(const Collider& c) const;
    long long steps() const;
    size_t bulletObjects() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
