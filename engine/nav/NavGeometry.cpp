#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <numbers>
#include <optional>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/UIRect.h"

namespace {
constexpr int kPrismSides = 12;

// Bodies that are not static, animated characters and props, agents and UI: none of them
// stands still where the mesh would need it.
bool moves(const SceneObject& o) {
    for (auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* rb = dynamic_cast<const Rigidbody*>(c.get()); rb && rb->bodyType != BodyType::Static) return true;
        if (dynamic_cast<const Animator*>(c.get()) || dynamic_cast<const NavMeshAgent*>(c.get()) ||
            dynamic_cast<const UIRect*>(c.get()))
            return true;
    }
    return false;
}

std::optional<NavArea> markedArea(const SceneObject& o) {
    if (auto* m = o.GetComponent<NavMeshArea>(); m && m->enabled()) return m->area;
    return std::nullopt;
}

bool floorBox(Vec3 size, float stepHeight) {
    return size.y <= stepHeight || size.y * 10 <= std::min(size.x, size.z);
}

struct Gatherer {
    NavGeometry& out;
    float stepHeight;

    void box(Vec3 centre, Quat rotation, Vec3 size, std::optional<NavArea> area) {
        out.addBox(centre, rotation, size, area ? *area == NavArea::Walkable : floorBox(size, stepHeight));
    }
    void round(Vec3 centre, Quat rotation, Vec3 size, std::optional<NavArea> area) {
        out.addPrism(centre, rotation, size, area && *area == NavArea::Walkable);
    }

    void shapesOf(const SceneObject& o, std::optional<NavArea> area) {
        const Visual& v = o.visual();
        const Vec3 at = o.position();
        const Quat rot = o.rotation();
        switch (v.shape) {
            case Visual::Shape::None: break;
            case Visual::Shape::Plane:
                if (!area || *area == NavArea::Walkable) out.addPlane(at, rot, v.size);
                break;
            case Visual::Shape::Box: box(at, rot, v.size, area); break;
            case Visual::Shape::Sphere:
            case Visual::Shape::Capsule:
            case Visual::Shape::Cylinder: round(at, rot, v.size, area); break;
        }
        for (auto& c : o.components()) {
            auto* col = dynamic_cast<const Collider*>(c.get());
            if (!col || !col->enabled() || col->isTrigger) continue;
            const ColliderShape s = col->shape();
            const Vec3 centre = col->worldCenter();
            switch (s.kind) {
                case ColliderShape::Kind::Box: box(centre, rot, s.size, area); break;
                case ColliderShape::Kind::Sphere: round(centre, rot, Vec3{2, 2, 2} * s.radius, area); break;
                case ColliderShape::Kind::Capsule:
                    round(centre, rot, {2 * s.radius, std::max(s.height, 2 * s.radius), 2 * s.radius}, area);
                    break;
            }
        }
    }

    void walk(const SceneObject& o, std::optional<NavArea> inherited) {
        if (!o.activeInHierarchy()) return;
        const std::optional<NavArea> own = markedArea(o);
        if (!own && moves(o)) return;
        const std::optional<NavArea> area = own ? own : inherited;
        if (area == NavArea::Ignored) return;
        shapesOf(o, area);
        for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), area);
    }
};
}  // namespace

bool NavGeometry::hasFloor() const { return std::find(floors.begin(), floors.end(), 1) != floors.end(); }

int NavGeometry::addVertex(Vec3 v) {
    if (verts.empty()) {
        min = max = v;
    } else {
        min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
        max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
    }
    verts.insert(verts.end(), {v.x, v.y, v.z});
    return static_cast<int>(verts.size() / 3) - 1;
}

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, bool floor) {
    if (dot(cross(b - a, c - a), outward) < 0) std::swap(b, c);
    tris.insert(tris.end(), {addVertex(a), addVertex(b), addVertex(c)});
    floors.push_back(floor ? 1 : 0);
}

void NavGeometry::addBox(Vec3 centre, Quat rotation, Vec3 size, bool floor) {
    const Vec3 h = size * 0.5f;
    auto corner = [&](float sx, float sy, float sz) { return centre + rotation * Vec3{sx * h.x, sy * h.y, sz * h.z}; };
    // Each face by its outward axis, as two triangles over its four corners.
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            std::array<Vec3, 4> q;
            for (int i = 0; i < 4; ++i) {
                const float u = (i == 1 || i == 2) ? 1.0f : -1.0f, w = i >= 2 ? 1.0f : -1.0f;
                q[i] = axis == 0 ? corner(side, u, w) : axis == 1 ? corner(u, side, w) : corner(u, w, side);
            }
            Vec3 n{};
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = side;
            const Vec3 out = rotation * n;
            addTriangle(q[0], q[1], q[2], out, floor);
            addTriangle(q[0], q[2], q[3], out, floor);
        }
}

void NavGeometry::addPrism(Vec3 centre, Quat rotation, Vec3 size, bool floor) {
    const Vec3 h = size * 0.5f;
    const Vec3 up = rotation * Vec3::up();
    auto rim = [&](int i, float y) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPrismSides;
        return centre + rotation * Vec3{h.x * std::cos(a), y * h.y, h.z * std::sin(a)};
    };
    const Vec3 top = centre + up * h.y, bottom = centre - up * h.y;
    for (int i = 0; i < kPrismSides; ++i) {
        const int j = (i + 1) % kPrismSides;
        const Vec3 a0 = rim(i, -1), a1 = rim(j, -1), b0 = rim(i, 1), b1 = rim(j, 1);
        const Vec3 out = (a0 + a1) * 0.5f - bottom;
        addTriangle(a0, a1, b1, out, floor);
        addTriangle(a0, b1, b0, out, floor);
        addTriangle(top, b0, b1, up, floor);
        addTriangle(bottom, a0, a1, -up, floor);
    }
}

void NavGeometry::addPlane(Vec3 centre, Quat rotation, Vec3 size) {
    const Vec3 hx = rotation * Vec3{size.x * 0.5f, 0, 0}, hz = rotation * Vec3{0, 0, size.z * 0.5f};
    const Vec3 up = rotation * Vec3::up();
    addTriangle(centre - hx - hz, centre + hx - hz, centre + hx + hz, up, true);
    addTriangle(centre - hx - hz, centre + hx + hz, centre - hx + hz, up, true);
}

NavGeometry gatherNavGeometry(const std::vector<std::unique_ptr<SceneObject>>& roots, float stepHeight) {
    NavGeometry g;
    Gatherer gather{g, stepHeight};
    for (auto& r : roots) gather.walk(*r, std::nullopt);
    return g;
}
