#pragma once
// Between the game's value types and Bullet's, and Bullet shapes for collider shapes.
#include <btBulletCollisionCommon.h>

#include <memory>
#include <string>

#include "platform/Collider.h"
#include "platform/Math.h"

inline btVector3 toBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBullet(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat fromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// What is wrong with a shape's dimensions, or empty when it can be built.
std::string shapeProblem(const ColliderShape& s);
std::unique_ptr<btConvexShape> makeBulletShape(const ColliderShape& s);
