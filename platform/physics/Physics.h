#pragma once
// Physics as game code sees it: ray casts and sweeps. The engine's back end implements
// PhysicsScene and provides it to each run; colliders and bodies tell it when they come and go.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Collider;
class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;  // empty when nothing was hit
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
};

class PhysicsScene {
public:
    virtual ~PhysicsScene() = default;
    // The physics of the current run, or null when it has none.
    static PhysicsScene* current();

    virtual void colliderJoined(Collider& c) = 0;
    virtual void colliderLeft(Collider& c) = 0;     // its contacts end with exit callbacks
    virtual void colliderRemoved(Collider& c) = 0;  // its contacts end without callbacks
    virtual void colliderChanged(Collider& c) = 0;  // its shape, centre or trigger flag was set
    virtual void bodyJoined(Rigidbody& b) = 0;
    virtual void bodyLeft(Rigidbody& b) = 0;
    virtual bool raycast(Vec3 origin, Vec3 direction, float maxDistance, bool hitTriggers, RaycastHit& hit) = 0;
    virtual bool sweep(const Collider& c, Vec3 motion, RaycastHit& hit) = 0;
    virtual bool sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit) = 0;
};

namespace Physics {
// The nearest collider along the ray within maxDistance. Colliders that contain the origin are
// passed through, and so are trigger volumes unless asked for.
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers = false);
// The first solid collider in the way of `collider` moved by `motion` (triggers and the
// collider's own body are passed through); distance is along the motion.
bool SweepTest(const Collider& collider, Vec3 motion, RaycastHit& hit);
// The first piece of resting scenery (a solid collider that no body moves) in the way of a
// sphere of `radius` moved from origin along direction; characters, vehicles and trigger
// volumes are passed through, and so is scenery the sphere is already leaving.
bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit);
}  // namespace Physics
