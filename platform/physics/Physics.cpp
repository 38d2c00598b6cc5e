/*
 * Passes ray casts and sweeps on to the current run's physics, looked up anew at each call. With
 * no physics they return false, the same answer as a miss. The hit is cleared beforehand, so a
 * caller's reused one does not carry an earlier result into the query.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Services.h"

PhysicsScene* PhysicsScene::current() {
    return Services::Find<PhysicsScene>();
}

namespace Physics {
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, bool hitTriggers) {
    hit = RaycastHit{};
    PhysicsScene* s = PhysicsScene::current();
    return s && s->raycast(origin, direction, maxDistance, hitTriggers, hit);
}

bool SweepTest(const Collider& collider, Vec3 motion, RaycastHit& hit) {
    hit = RaycastHit{};
    PhysicsScene* s = PhysicsScene::current();
    return s && s->sweep(collider, motion, hit);
}

bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, RaycastHit& hit) {
    hit = RaycastHit{};
    PhysicsScene* s = PhysicsScene::current();
    return s && s->sphereCast(origin, radius, direction, maxDistance, hit);
}
}  // namespace Physics
