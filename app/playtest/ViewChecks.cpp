#include "app/playtest/ViewChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/run/Run.h"
#include "platform/ui/UIRect.h"
#include "platform/view/Camera.h"
#include "platform/view/ThirdPersonCamera.h"

namespace ViewChecks {
namespace {
constexpr float kNearClip = 0.1f;    // the renderer's near plane
constexpr float kStep = 0.02f;       // along a line, between the points tested against a shape
constexpr float kEndSlack = 0.05f;   // a line's ends may touch what they stand on
constexpr float kGoalSlack = 0.3f;   // a goal shows when the line reaches this near its middle
constexpr float kGoalRise = 0.5f;    // the least height over its position a goal is looked for at
constexpr float kViewEdge = 0.95f;   // of the half view: nearer the edge is hardly seen
constexpr float kSceneryProbe = 0.02f;  // the radius of the sweep that finds solid scenery

struct ShapeAt {
    const SceneObject* object;
    Visual::Shape kind;
    Vec3 centre;
    Quat rotation;
    Vec3 half;
    bool seeThrough;
    bool openDoor;  // drawn swung or rolled away from where the scene places it
};

Vec3 absolute(Vec3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
Vec3 atLeast(Vec3 v, float m) { return {std::max(v.x, m), std::max(v.y, m), std::max(v.z, m)}; }

// A door opens as someone comes near (its controller's "MainDoor" above 0, or "door" at 1); it is
// drawn swung or rolled out of the way, which the scene's placement does not show.
bool openDoor(const SceneObject& o) {
    const auto* a = o.GetComponent<Animator>();
    if (!a) return false;
    if (const AnimatorParameter* swing = a->parameter("MainDoor")) return swing->value > 0;
    const AnimatorParameter* roll = a->parameter("door");
    return roll && roll->value == 1;
}

void gather(const SceneObject& o, std::vector<ShapeAt>& out, bool inOpenDoor = false) {
    if (!o.activeInHierarchy()) return;
    inOpenDoor = inOpenDoor || openDoor(o);
    const Visual& v = o.visual();
    if (v.shape != Visual::Shape::None && v.color.a > 0)
        out.push_back({&o, v.shape, o.position(), o.rotation(), absolute(v.size) * 0.5f, v.color.a < 1, inOpenDoor});
    for (size_t i = 0; i < o.childCount(); ++i) gather(*o.child(i), out, inOpenDoor);
}

std::vector<ShapeAt> drawnShapes(const Run& run) {
    std::vector<ShapeAt> out;
    for (auto& root : run.scene().all()) gather(*root, out);
    return out;
}

// Of a box of half size h about the origin.
float boxDistance(Vec3 p, Vec3 h) {
    const Vec3 q = absolute(p) - h;
    const Vec3 out = atLeast(q, 0);
    return out.length() + std::min(std::max({q.x, q.y, q.z}), 0.0f);
}

// Of an ellipsoid of radii r: exact for a sphere, a close estimate otherwise (the scaled
// distance, divided by how fast it grows there).
float ellipsoidDistance(Vec3 p, Vec3 r) {
    const float k0 = Vec3{p.x / r.x, p.y / r.y, p.z / r.z}.length();
    const float k1 = Vec3{p.x / (r.x * r.x), p.y / (r.y * r.y), p.z / (r.z * r.z)}.length();
    if (k1 < 1e-6f) return -std::min({r.x, r.y, r.z});  // at the centre
    return k0 * (k0 - 1) / k1;
}

// Signed distance from the shape's surface, in its own axes.
float signedDistance(const ShapeAt& s, Vec3 p) {
    const Vec3 h = atLeast(s.half, 1e-4f);
    switch (s.kind) {
        case Visual::Shape::Box: return boxDistance(p, h);
        case Visual::Shape::Plane: return boxDistance(p, {h.x, 1e-3f, h.z});
        case Visual::Shape::Sphere: return ellipsoidDistance(p, h);
        case Visual::Shape::Cylinder: {
            const float across = (Vec2{p.x / h.x, p.z / h.z}.length() - 1) * std::min(h.x, h.z);
            const float along = std::abs(p.y) - h.y;
            return Vec2{std::max(across, 0.0f), std::max(along, 0.0f)}.length() + std::min(std::max(across, along), 0.0f);
        }
        case Visual::Shape::Capsule: {
            // Two half ellipsoids (as tall as the capsule is narrow) on a straight middle.
            const float cap = std::min({h.x, h.y, h.z});
            const float middle = std::max(h.y - cap, 0.0f);
            const Vec3 q{p.x, std::max(std::abs(p.y) - middle, 0.0f), p.z};
            return ellipsoidDistance(q, {h.x, cap, h.z});
        }
        case Visual::Shape::None: break;
    }
    return 1e9f;
}

float distanceTo(const ShapeAt& s, Vec3 world) { return signedDistance(s, s.rotation.inverse() * (world - s.centre)); }

bool within(const SceneObject* o, const SceneObject* owner) {
    for (; owner && o; o = o->parent())
        if (o == owner) return true;
    return false;
}

std::string metres(float m) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f m", static_cast<double>(m));
    return b;
}

// Small things (a checkpoint's marker, a lamp, a head) leave most of what lies behind them in
// view: only what is 35 cm across both ways (a body, a wall, a door) hides it.
bool hidesWhatIsBehind(const ShapeAt& s) {
    float e[3] = {s.half.x, s.half.y, s.half.z};
    std::sort(e, e + 3);
    return e[1] * 2 >= 0.35f;
}

// Does the line cross the inside of the shape? Tested at steps along the part of the line that
// passes its bounding sphere.
bool crosses(const ShapeAt& s, Vec3 from, Vec3 dir, float length) {
    const float bound = s.half.length();
    const float t = std::clamp(dot(s.centre - from, dir), 0.0f, length);
    if (distance(from + dir * t, s.centre) > bound) return false;
    const float lo = std::max(kEndSlack, t - bound), hi = std::min(length, t + bound);
    for (float at = lo; at <= hi; at += kStep)
        if (distanceTo(s, from + dir * at) < -1e-3f) return true;
    return false;
}

// The middle of what the object and its children draw (its position when they draw nothing), at
// least half a metre over its position: a checkpoint's disc lies on the ground, its sign stands
// over it, and a line that grazes the ground to a flat goal far off would meet the ground first.
Vec3 middleOf(const SceneObject& o) {
    std::vector<ShapeAt> shapes;
    gather(o, shapes);
    const Vec3 at = o.position();
    if (shapes.empty()) return at + Vec3{0, kGoalRise, 0};
    Vec3 lo = shapes[0].centre, hi = lo;
    for (const ShapeAt& s : shapes) {
        const float r = s.half.length();
        lo = {std::min(lo.x, s.centre.x - r), std::min(lo.y, s.centre.y - r), std::min(lo.z, s.centre.z - r)};
        hi = {std::max(hi.x, s.centre.x + r), std::max(hi.y, s.centre.y + r), std::max(hi.z, s.centre.z + r)};
    }
    const Vec3 middle = (lo + hi) * 0.5f;
    return {middle.x, std::max(middle.y, at.y + kGoalRise), middle.z};
}

float aspectOfView() {
    const Vec2 c = UIRect::canvas();
    return c.y > 0 ? c.x / c.y : 16.0f / 9.0f;
}
}  // namespace

float nearPlaneReach(float fieldOfView, float aspect) {
    const float t = std::tan(fieldOfView * std::numbers::pi_v<float> / 360);
    return kNearClip * std::sqrt(1 + t * t * (1 + aspect * aspect));
}

Nearest nearestShape(const Run& run, Vec3 point) {
    Nearest n;
    for (const ShapeAt& s : drawnShapes(run)) {
        if (s.openDoor) continue;
        const float d = distanceTo(s, point);
        if (!n.object || d < n.distance) n = {s.object, d};
    }
    return n;
}

std::optional<std::string> blocker(const Run& run, Vec3 from, Vec3 to, const SceneObject* ownerA, const SceneObject* ownerB,
                                   float endSlack) {
    const float length = distance(from, to) - endSlack;
    if (length <= kEndSlack) return std::nullopt;
    const Vec3 dir = (to - from).normalized();
    RaycastHit hit;
    if (Physics::SphereCast(from, kSceneryProbe, dir, length, hit) && hit.collider) {
        const SceneObject* o = &hit.collider->gameObject();
        if (!within(o, ownerA) && !within(o, ownerB)) return o->path() + " (a collider, " + metres(hit.distance) + " along)";
    }
    for (const ShapeAt& s : drawnShapes(run)) {
        if (s.seeThrough || s.openDoor || !hidesWhatIsBehind(s) || within(s.object, ownerA) || within(s.object, ownerB)) continue;
        if (crosses(s, from, dir, length)) return s.object->path();
    }
    return std::nullopt;
}

std::string cameraClear(const Run& run, float margin) {
    const Camera* cam = Camera::view();
    if (!cam) return "no camera draws the view";
    const SceneObject& eye = cam->gameObject();
    if (margin < 0) margin = nearPlaneReach(cam->fieldOfView, aspectOfView());
    const Vec3 at = eye.position();
    if (Nearest n = nearestShape(run, at); n.object && n.distance < margin) {
        const std::string where = n.distance < 0 ? metres(-n.distance) + " inside " : metres(n.distance) + " from ";
        return "the eye of " + eye.path() + " " + where + n.object->path() + " (it needs " + metres(margin) + ")";
    }
    const auto* follow = eye.GetComponent<ThirdPersonCamera>();
    if (!follow || !follow->target) return "";
    const SceneObject& who = *follow->target;
    const Vec3 head = who.position() + Vec3::up() * follow->height;
    if (auto b = blocker(run, head, at, &who, &eye, kEndSlack))
        return "the line from " + who.path() + "'s head to the eye crosses " + *b;
    return "";
}

std::string inView(const Run& run, const SceneObject& object) {
    const Camera* cam = Camera::view();
    if (!cam) return "no camera draws the view";
    const SceneObject& eye = cam->gameObject();
    const Vec3 seen = middleOf(object);
    const Vec3 rel = eye.rotation().inverse() * (seen - eye.position());
    const float t = std::tan(cam->fieldOfView * std::numbers::pi_v<float> / 360);
    if (rel.z <= kNearClip) return "behind the eye of " + eye.path();
    const float x = rel.x / (rel.z * t * aspectOfView()), y = rel.y / (rel.z * t);
    if (std::abs(x) > kViewEdge || std::abs(y) > kViewEdge) {
        char b[96];
        std::snprintf(b, sizeof b, "outside the view of %s, at %.2f across and %.2f up (the edges are 1)", eye.path().c_str(),
                      static_cast<double>(x), static_cast<double>(y));
        return b;
    }
    if (auto b = blocker(run, eye.position(), seen, &object, &eye, kGoalSlack)) return "hidden from " + eye.path() + " by " + *b;
    return "";
}
}  // namespace ViewChecks
