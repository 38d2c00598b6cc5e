/*
 * Turns the parts of a scene that stand still into geometry for the navigation mesh. A walk down
 * the object tree passes the nearest area mark to the children and turns visuals and solid
 * colliders into boxes, prisms and planes. Each of these becomes a list of corners, and addShape
 * then decides its form: a tilted floor gives triangles, the rest an upright solid with a convex
 * footprint. Both forms widen the same bounds, min and max.
 */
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

// Andrew's monotone chain: the convex hull, counter-clockwise in (x, z).
std::vector<Vec2> convexHull(std::vector<Vec2> p) {
    // The chain needs the points sorted by x, then z, with no duplicates; an unrotated box's eight
    // corners come down to four here.
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    auto turn = [](Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<Vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The way back makes the other half; t keeps it from removing points of the first half.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && turn(hull[k - 2], hull[k - 1], p[i - 1]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    // The last point is the first one again. Points all on one line leave two, which addShape
    // discards.
    hull.resize(k - 1);
    return hull;
}

struct Gatherer {
    NavGeometry& out;
    float stepHeight;

    void box(Vec3 centre, Quat rotation, Vec3 size, std::optional<NavArea> area) {
        // A mark decides over the size: Walkable makes a floor, another area an obstacle. Only an
        // unmarked shape is judged by its extents.
        out.addBox(centre, rotation, size, area ? *area == NavArea::Walkable : isNavFloor(size, stepHeight));
    }
    void round(Vec3 centre, Quat rotation, Vec3 size, std::optional<NavArea> area) {
        out.addPrism(centre, rotation, size, area ? *area == NavArea::Walkable : isNavFloor(size, stepHeight));
    }

    void shapesOf(const SceneObject& o, std::optional<NavArea> area) {
        const Visual& v = o.visual();
        const Vec3 at = o.position();
        const Quat rot = o.rotation();
        switch (v.shape) {
            case Visual::Shape::None: break;
            case Visual::Shape::Plane:
                // A plane is never an obstacle, so under a mark that is not Walkable it is left
                // out.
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
                    // A capsule is at least as tall as it is wide: radius 0.5 with height 0.6
                    // gives a prism 1 by 1 by 1.
                    round(centre, rot, {2 * s.radius, std::max(s.height, 2 * s.radius), 2 * s.radius}, area);
                    break;
            }
        }
    }

    void walk(const SceneObject& o, std::optional<NavArea> inherited) {
        if (!o.activeInHierarchy()) return;
        const std::optional<NavArea> own = markedArea(o);
        // Movement leaves out the object and all below it, unless the object has a mark of its
        // own; an inherited one does not keep it.
        if (!own && moves(o)) return;
        const std::optional<NavArea> area = own ? own : inherited;
        // Ends the whole branch, so a Walkable mark further down is not looked at.
        if (area == NavArea::Ignored) return;
        shapesOf(o, area);
        for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i), area);
    }
};
}  // namespace

bool isNavFloor(Vec3 size, float stepHeight) {
    // With a step of 0.4, a slab 10 by 0.9 by 12 is a floor, as 9 is at most 10; at 1.2 tall, 12
    // is more and it is not.
    return size.y <= stepHeight || size.y * 10 <= std::min(size.x, size.z);
}

bool NavGeometry::hasFloor() const {
    return std::find(floors.begin(), floors.end(), 1) != floors.end() ||
           std::any_of(solids.begin(), solids.end(), [](const NavSolid& s) { return s.floor; });
}

void NavGeometry::include(Vec3 v) {
    // The first point sets both bounds; starting from the zero vectors would pull the origin in.
    if (!any_) {
        min = max = v;
        any_ = true;
        return;
    }
    min = {std::min(min.x, v.x), std::min(min.y, v.y), std::min(min.z, v.z)};
    max = {std::max(max.x, v.x), std::max(max.y, v.y), std::max(max.z, v.z)};
}

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 outward, bool floor) {
    // A normal facing against `outward` is turned round by swapping two corners, so callers may
    // list a face either way.
    if (dot(cross(b - a, c - a), outward) < 0) std::swap(b, c);
    for (Vec3 v : {a, b, c}) {
        tris.push_back(static_cast<int>(verts.size() / 3));
        verts.insert(verts.end(), {v.x, v.y, v.z});
        include(v);
    }
    floors.push_back(floor ? 1 : 0);
}

void NavGeometry::addShape(const std::vector<Vec3>& corners, Vec3 inside, Quat rotation, bool floor,
                           const std::vector<std::array<int, 3>>& faces) {
    // Within about 0.8 degrees of vertical counts as upright; turning about the vertical axis does
    // not matter. A floor turned upside down is not upright.
    const bool upright = dot(rotation * Vec3::up(), Vec3::up()) > 1 - 1e-4f;
    if (floor && !upright) {
        for (auto& f : faces) {
            const Vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]];
            addTriangle(a, b, c, (a + b + c) / 3 - inside, true);
        }
        return;
    }
    // Tilted obstacles stand as the upright solid around them: a little more blocked, never less.
    std::vector<Vec2> flat;
    NavSolid s;
    s.floor = floor;
    s.bottom = s.top = corners.front().y;
    for (Vec3 c : corners) {
        flat.push_back({c.x, c.z});
        s.bottom = std::min(s.bottom, c.y);
        s.top = std::max(s.top, c.y);
        include(c);
    }
    s.footprint = convexHull(std::move(flat));
    // A shape seen edge-on from above has no footprint and is dropped, though its corners have
    // already widened the bounds.
    if (s.footprint.size() >= 3) solids.push_back(std::move(s));
}

void NavGeometry::addBox(Vec3 centre, Quat rotation, Vec3 size, bool floor) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(centre + rotation * Vec3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; two triangles a face.
    static const std::vector<std::array<int, 3>> faces{{0, 2, 6}, {0, 6, 4}, {1, 3, 7}, {1, 7, 5},
                                                       {0, 1, 5}, {0, 5, 4}, {2, 3, 7}, {2, 7, 6},
                                                       {0, 1, 3}, {0, 3, 2}, {4, 5, 7}, {4, 7, 6}};
    // The faces are not wound alike: before rotation, 0, 2, 6 on the -x side and 1, 3, 7 on the +x
    // side both have normals along +x. addTriangle flips the first.
    addShape(corners, centre, rotation, floor, faces);
}

void NavGeometry::addPrism(Vec3 centre, Quat rotation, Vec3 size, bool floor) {
    const Vec3 h = size * 0.5f;
    std::vector<Vec3> corners;
    for (int i = 0; i < kPrismSides; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kPrismSides;
        for (float y : {-h.y, h.y}) corners.push_back(centre + rotation * Vec3{h.x * std::cos(a), y, h.z * std::sin(a)});
    }
    // These must follow the rim, whose 24 corners take indices 0 to 23, to land at bottom 24 and
    // top 25.
    corners.push_back(centre - rotation * Vec3{0, h.y, 0});
    corners.push_back(centre + rotation * Vec3{0, h.y, 0});
    // Corners 2i and 2i + 1 are the bottom and top of rim point i; the last two the cap centres.
    std::vector<std::array<int, 3>> faces;
    const int bottom = 2 * kPrismSides, top = bottom + 1;
    for (int i = 0; i < kPrismSides; ++i) {
        const int j = (i + 1) % kPrismSides;
        faces.push_back({2 * i, 2 * j, 2 * j + 1});
        faces.push_back({2 * i, 2 * j + 1, 2 * i + 1});
        faces.push_back({top, 2 * i + 1, 2 * j + 1});
        faces.push_back({bottom, 2 * i, 2 * j});
    }
    addShape(corners, centre, rotation, floor, faces);
}

void NavGeometry::addPlane(Vec3 centre, Quat rotation, Vec3 size) {
    const Vec3 hx = rotation * Vec3{size.x * 0.5f, 0, 0}, hz = rotation * Vec3{0, 0, size.z * 0.5f};
    // A level plane becomes a solid with bottom equal to top; the triangles serve a tilted one.
    // The point one unit below gives addTriangle a direction with the plane's up in it, which
    // settles the winding.
    addShape({centre - hx - hz, centre + hx - hz, centre + hx + hz, centre - hx + hz}, centre - rotation * Vec3::up(), rotation,
             true, {{0, 1, 2}, {0, 2, 3}});
}

NavGeometry gatherNavGeometry(const std::vector<std::unique_ptr<SceneObject>>& roots, float stepHeight) {
    NavGeometry g;
    Gatherer gather{g, stepHeight};
    for (auto& r : roots) gather.walk(*r, std::nullopt);
    return g;
}
