#pragma once
// One collider as the physics world keeps it: its Bullet object and what it was built from,
// and how it is moved (resting, by code, or by the simulation). A resting trigger volume lives
// in a Bullet world of its own, for rays; the others in the simulated one.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

enum class Role : uint8_t { Static, Kinematic, Dynamic };

// The local poses up an object's parent chain at the last sync: while none of them changes,
// the world pose has not either, and nothing needs computing.
class PoseChain {
public:
    enum class Change { None, Moved, Reparented };
    void take(const SceneObject& o);
    Change since(const SceneObject& o) const;

private:
    struct Link {
        const SceneObject* object;
        Vec3 position;
        Quat rotation;
    };
    static constexpr size_t kNear = 4;  // deeper chains spill over to the heap
    size_t count_ = 0;
    std::array<Link, kNear> near_{};
    std::vector<Link> far_;
};

// Where a collider stands: the body that moves it, its role, and whether it is that body's
// Bullet rigid body.
struct Placement {
    Rigidbody* body = nullptr;
    const SceneObject* group = nullptr;  // its body's object, or its own: a group never meets itself
    Role role = Role::Static;
    bool simulated = false;
    bool operator==(const Placement&) const = default;
};

struct Proxy {
    // What each step reads first, together.
    Collider* collider = nullptr;  // null: a dynamic body with no collider of its own
    bool trigger = false;
    bool placementDirty = false;
    ColliderShape shape;  // as built
    Vec3 center;
    PoseChain pose;
    Placement at;
    float mass = 0;
    Vec3 velocity, angularVelocity;  // as last given to or read from Bullet
    std::unique_ptr<btCollisionShape> bulletShape;
    std::unique_ptr<btCollisionObject> object;  // null while the shape is invalid
    btCollisionWorld* home = nullptr;           // the world that holds `object`
    bool boundsStale = false;                   // moved, its bounds in the broadphase not yet

    SceneObject& sceneObject() const { return collider ? collider->gameObject() : at.body->gameObject(); }
    btRigidBody* rigid() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
    const btConvexShape& convex() const { return static_cast<const btConvexShape&>(*bulletShape); }
    btTransform worldPose() const;
    bool restingVolume() const { return trigger && at.role == Role::Static; }

    // (Re)creates the Bullet object from the collider's data, in `volumes` for a resting trigger
    // volume and in `world` otherwise; logs and stays out while that data cannot make a shape.
    void build(int index, btDiscreteDynamicsWorld& world, btCollisionWorld& volumes);
    void detach();
    // Copies the object's pose into Bullet; the bounds of a body Bullet does not simulate are
    // left to `updateBounds`, which the world calls before it next asks the broadphase.
    void move();
    void updateBounds();
    bool changedData() const {
        return !(collider->shape() == shape) || !(collider->center == center) || collider->isTrigger != trigger;
    }
};
