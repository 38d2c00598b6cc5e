#include "engine/physics/BulletConvert.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <optional>

#include "platform/core/Data.h"

namespace {
constexpr float kBoxMargin = 0.04f;  // Bullet's own default, kept small for small boxes
}

std::string shapeProblem(const ColliderShape& s) {
    switch (s.kind) {
    case ColliderShape::Kind::Box:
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
        box->setMargin(std::min(kBoxMargin, smallest * 0.2f));  // the box keeps its outer size
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(s.radius);
    case ColliderShape::Kind::Capsule:
        return std::make_unique<btCapsuleShape>(s.radius, std::max(0.0f, s.height - 2 * s.radius));
    }
    return nullptr;
}

namespace {
float halfSegment(const ColliderShape& s) { return std::max(0.0f, s.height * 0.5f - s.radius); }

// Squared distance from a point to the shape (0 inside it).
float distance2To(const ColliderShape& s, const btTransform& t, const btVector3& p) {
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        btVector3 local = t.invXform(p);
        btVector3 out(std::max(std::abs(local.x()) - s.size.x * 0.5f, 0.0f), std::max(std::abs(local.y()) - s.size.y * 0.5f, 0.0f),
                      std::max(std::abs(local.z()) - s.size.z * 0.5f, 0.0f));
        return out.length2();
    }
    case ColliderShape::Kind::Sphere: {
        float d = std::max((p - t.getOrigin()).length() - s.radius, 0.0f);
        return d * d;
    }
    case ColliderShape::Kind::Capsule: {
        btVector3 axis = t.getBasis().getColumn(1);
        float h = halfSegment(s);
        float along = btClamped((p - t.getOrigin()).dot(axis), -h, h);
        float d = std::max((p - (t.getOrigin() + axis * along)).length() - s.radius, 0.0f);
        return d * d;
    }
    }
    return 0;
}

float boundingRadius(const ColliderShape& s) {
    switch (s.kind) {
    case ColliderShape::Kind::Box:
        return (s.size * 0.5f).length();
    case ColliderShape::Kind::Sphere:
        return s.radius;
    case ColliderShape::Kind::Capsule:
        return s.radius + halfSegment(s);
    }
    return 0;
}
// A box against a sphere, or against a capsule that lies along one of the box's axes (an
// upright character and a volume turned only about the vertical): the distance of the box's
// core from the sphere's centre or the capsule's segment, worked out exactly. Unknown for a
// capsule at a slant.
std::optional<bool> boxAndRound(const PlacedShape& box, const PlacedShape& round) {
    const btVector3 core = static_cast<const btBoxShape&>(box.bullet).getHalfExtentsWithoutMargin();
    const btVector3 centre = box.pose.invXform(round.pose.getOrigin());
    float halfSegment = 0;
    int along = -1;  // the box axis the segment lies along
    if (round.shape.kind == ColliderShape::Kind::Capsule) {
        halfSegment = static_cast<const btCapsuleShape&>(round.bullet).getHalfHeight();
        const btVector3 axis = box.pose.getBasis().transpose() * round.pose.getBasis().getColumn(1);
        for (int k = 0; k < 3; ++k)
            if (std::abs(axis[k]) > 1 - 1e-6f) along = k;
        if (along < 0 && halfSegment > 0) return std::nullopt;
    }
    float d2 = 0;
    for (int k = 0; k < 3; ++k) {
        const float reach = k == along ? halfSegment : 0;
        const float gap = std::max(std::abs(centre[k]) - reach - core[k], 0.0f);
        d2 += gap * gap;
    }
    const float touch = box.bullet.getMargin() + round.bullet.getMargin();
    return d2 < touch * touch;
}

bool isRound(const ColliderShape& s) { return s.kind != ColliderShape::Kind::Box; }
}  // namespace

bool shapesOverlap(const PlacedShape& a, const PlacedShape& b) {
    if (a.shape.kind == ColliderShape::Kind::Box && isRound(b.shape))
        if (auto exact = boxAndRound(a, b)) return *exact;
    if (b.shape.kind == ColliderShape::Kind::Box && isRound(a.shape))
        if (auto exact = boxAndRound(b, a)) return *exact;
    // Deep inside, or clear by a bounding sphere, the usual cases, need no GJK.
    const btVector3& ca = a.pose.getOrigin();
    const btVector3& cb = b.pose.getOrigin();
    float aToB = distance2To(b.shape, b.pose, ca), bToA = distance2To(a.shape, a.pose, cb);
    if (aToB == 0 || bToA == 0) return true;
    float ra = boundingRadius(a.shape), rb = boundingRadius(b.shape);
    if (aToB > ra * ra || bToA > rb * rb) return false;
    btVector3 guess = cb - ca;
    if (guess.fuzzyZero()) guess = {1, 0, 0};
    btGjkEpaSolver2::sResults r;
    // The distance of the shapes' cores; their margins (a sphere's radius, a box's rounding) lie around it.
    if (btGjkEpaSolver2::Distance(&a.bullet, a.pose, &b.bullet, b.pose, guess, r))
        return r.distance < a.bullet.getMargin() + b.bullet.getMargin();
    return r.status == btGjkEpaSolver2::sResults::Penetrating;
}
