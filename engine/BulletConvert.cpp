/*
 * Checks collider dimensions, builds Bullet shapes from them and tests two such shapes for
 * overlap. Sizes come in as full extents and are turned into Bullet's conventions here.
 * makeBulletShape does not check dimensions itself, so shapeProblem has to be asked first.
 */
#include "engine/BulletConvert.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "platform/Data.h"

namespace {
constexpr float kBoxMargin = 0.04f;  // Bullet's own default, kept small for small boxes
}

std::string shapeProblem(const ColliderShape& s) {
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        // Written as a negated "above 0" so that NaN is rejected too.
        if (!(s.size.x > 0 && s.size.y > 0 && s.size.z > 0)) return "size must be above 0 on every axis, got " + toText(s.size);
        return {};
    case ColliderShape::Kind::Sphere:
    case ColliderShape::Kind::Capsule:
        if (!(s.radius > 0)) return "radius must be above 0, got " + Data::ofNumber(s.radius).toText();
        if (s.kind == ColliderShape::Kind::Capsule && !(s.height >= 0))
            return "height must not be negative, got " + Data::ofNumber(s.height).toText();
        return {};
    }
    return "unknown shape";
}

std::unique_ptr<btConvexShape> makeBulletShape(const ColliderShape& s) {
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(toBullet(s.size * 0.5f));
        float smallest = std::min({s.size.x, s.size.y, s.size.z}) * 0.5f;
        // A smallest side of 0.1 gives 0.05 * 0.2 = 0.01; from 0.4 upward the margin stays at
        // 0.04.
        box->setMargin(std::min(kBoxMargin, smallest * 0.2f));  // the box keeps its outer size
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(s.radius);
    case ColliderShape::Kind::Capsule:
        // Bullet wants the distance between the cap centres: height 2 with radius 0.5 gives 1. A
        // height below the diameter gives 0, which is a sphere.
        return std::make_unique<btCapsuleShape>(s.radius, std::max(0.0f, s.height - 2 * s.radius));
    }
    return nullptr;
}

bool shapesOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    // GJK needs a non-zero start direction, which coinciding centres cannot give.
    if (guess.fuzzyZero()) guess = {1, 0, 0};
    btGjkEpaSolver2::sResults r;
    // The distance of the shapes' cores; their margins (a sphere's radius, a box's rounding) lie around it.
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return r.distance < a.getMargin() + b.getMargin();
    // The cores themselves intersect, or the solver failed; a failure counts as no overlap.
    return r.status == btGjkEpaSolver2::sResults::Penetrating;
}
