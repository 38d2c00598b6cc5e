/*
 * Maps between world and window points for one snapshot of the camera: ofView copies its position,
 * axes and lens, so a camera that moves later needs a new ViewRay. toWindow and pick apply the
 * same scaling in opposite directions. pick sends one ray through the scene's trees, and pickIn
 * carries the nearest hit along.
 */
#include "engine/ui/ViewRay.h"

#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"
#include "platform/view/Camera.h"

namespace {
constexpr float kThinPlane = 0.02f;  // a plane's depth, for a click to land on it

// Where the ray enters the object's shape (its box, for every kind), as a distance along it.
std::optional<float> hit(const SceneObject& o, Vec3 origin, Vec3 dir) {
    const Visual& v = o.visual();
    const Quat toLocal = o.rotation().inverse();
    const Vec3 half{v.size.x / 2, v.shape == Visual::Shape::Plane ? kThinPlane : v.size.y / 2, v.size.z / 2};
    // Turning the ray into the object's axes lets a rotated box be tested unrotated; rotation
    // keeps lengths, so distances compare between objects.
    return rayEntersBox(toLocal * (origin - o.position()), toLocal * dir, half, std::numeric_limits<float>::max());
}

void pickIn(SceneObject& o, Vec3 origin, Vec3 dir, SceneObject*& best, float& nearest) {
    // An inactive object ends the descent here, while one without a shape still has its children
    // tested.
    if (!o.activeInHierarchy()) return;
    if (o.visual().shape != Visual::Shape::None)
        if (std::optional<float> t = hit(o, origin, dir); t && *t < nearest) {
            nearest = *t;
            best = &o;
        }
    for (size_t i = 0; i < o.childCount(); ++i) pickIn(*o.child(i), origin, dir, best, nearest);
}
}  // namespace

std::optional<ViewRay> ViewRay::ofView(float width, float height) {
    const Camera* c = Camera::view();
    if (!c || width <= 0 || height <= 0) return std::nullopt;
    ViewRay v;
    const SceneObject& o = c->gameObject();
    v.eye_ = o.position();
    const Quat r = o.rotation();
    v.right_ = r * Vec3{1, 0, 0};
    v.up_ = r * Vec3{0, 1, 0};
    v.forward_ = r * Vec3{0, 0, 1};
    // Half the vertical angle, in radians: 60 degrees gives tan(30 degrees), about 0.577.
    v.tanHalf_ = std::tan(c->fieldOfView * 3.14159265f / 360.0f);
    v.width_ = width;
    v.height_ = height;
    v.aspect_ = width / height;
    return v;
}

std::optional<Vec2> ViewRay::toWindow(Vec3 world) const {
    const Vec3 d = world - eye_;
    const float z = dot(d, forward_);
    // Also drops points closer than near_, keeping the divisions below away from zero.
    if (z < near_) return std::nullopt;
    const float x = dot(d, right_) / (z * tanHalf_ * aspect_), y = dot(d, up_) / (z * tanHalf_);
    // Window y grows downwards, hence 1 - y.
    return Vec2{(x + 1) / 2 * width_, (1 - y) / 2 * height_};
}

SceneObject* ViewRay::pick(const Run& run, Vec2 window) const {
    const float x = window.x / width_ * 2 - 1, y = 1 - window.y / height_ * 2;
    const Vec3 dir = (forward_ + right_ * (x * tanHalf_ * aspect_) + up_ * (y * tanHalf_)).normalized();
    SceneObject* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (auto& root : run.scene().all()) pickIn(*root, eye_, dir, best, nearest);
    return best;
}
