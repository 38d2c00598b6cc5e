#pragma once
// The cars of the vehicle kit on Bullet's raycast vehicle: one rig per joined car, on the
// Bullet body of its chassis, built again whenever that body or the car's setup changes (so a
// rig never outlives the body it drives). Before each step a rig takes the car's drive, brake
// and steering; after it, the car's speed and its wheels' poses are written back.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

class CarController;
class SceneObject;

class PhysicsVehicles {
public:
    // The Bullet body that carries a car now, with its centre of mass in the car's axes and
    // the car's object, whose colliders the wheels look through; no body when none simulates.
    struct Chassis {
        btRigidBody* body = nullptr;
        Vec3 center;
        const SceneObject* group = nullptr;
    };
    using ChassisOf = std::function<Chassis(const CarController&)>;
    // Whether a wheel's ray stops at this object, for a car of this group.
    using RayStops = std::function<bool(const btCollisionObject&, const SceneObject* group)>;

    PhysicsVehicles(btDiscreteDynamicsWorld& world, ChassisOf chassisOf, RayStops stops);
    ~PhysicsVehicles();
    PhysicsVehicles(const PhysicsVehicles&) = delete;
    PhysicsVehicles& operator=(const PhysicsVehicles&) = delete;

    void join(CarController& car);
    void leave(CarController& car);
    void clear();
    bool empty() const { return rigs_.empty(); }

    void beforeStep(float dt);
    void afterStep(float dt);

private:
    struct Rig;
    void build(Rig& rig, const Chassis& chassis);
    void drop(Rig& rig);

    btDiscreteDynamicsWorld& world_;
    ChassisOf chassisOf_;
    RayStops stops_;
    std::vector<std::unique_ptr<Rig>> rigs_;
};
