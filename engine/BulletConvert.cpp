#include "engine/BulletConvert.h"

#include <algorithm>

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
        if (!(s.radius > 0)) return "radius must be above 0, got " + std::to_string(s.radius);
        if (s.kind == ColliderShape::Kind::Capsule && !(s.height >= 0))
            return "height must not be negative, got " + std::to_string(s.height);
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
