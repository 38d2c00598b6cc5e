/*
 * Follows a target from behind at a heading kept between frames. Each lateUpdate() first turns the
 * heading, by the player's input or back behind the target, then places the camera on a line from
 * the pivot and shortens it at walls. Position and rotation use the same heading, so turning has
 * to come first.
 */
#include "platform/view/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Input.h"
#include "platform/run/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UILayer.h"

namespace {
constexpr float kClosest = 0.3f;  // never nearer the pivot than this

// Yaw is 0 along +z and 90 along +x, hence x before z in atan2.
float yawOf(const SceneObject& o) {
    Vec3 f = o.forward();
    return std::atan2(f.x, f.z) * 180 / std::numbers::pi_v<float>;
}

// The signed turn from a to b, in -180…180.
float shortestTurn(float a, float b) {
    // From 350 to 10 the difference is -340, which becomes a turn of +20 instead of nearly a full
    // circle back.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

}  // namespace

void ThirdPersonCamera::describe(Describe<ThirdPersonCamera>& d) {
    d.field("target", &ThirdPersonCamera::target, "whom it follows, from behind")
        .field("turnStick", &ThirdPersonCamera::turnStick, "the touch joystick that turns it; unset takes the scene's first at its first run")
        .field("distance", &ThirdPersonCamera::distance, "from the pivot over the target when no wall is in the way")
        .field("height", &ThirdPersonCamera::height, "of the pivot above the target's origin")
        .field("pitch", &ThirdPersonCamera::pitch, "degrees it looks down")
        .field("turnSpeed", &ThirdPersonCamera::turnSpeed, "degrees a second at full stick or while Q or E is held")
        .field("swipeTurn", &ThirdPersonCamera::swipeTurn, "degrees per layout point of a drag on the right half of the screen")
        .field("followSpeed", &ThirdPersonCamera::followSpeed, "degrees a second it swings behind the target while the stick is disabled")
        .field("radius", &ThirdPersonCamera::radius, "of the sphere it keeps clear of walls")
        .state("heading", &ThirdPersonCamera::heading, "degrees of yaw it looks along; the target's heading whenever it is enabled");
}

void ThirdPersonCamera::onEnable() {
    if (target) heading = yawOf(*target);
}

void ThirdPersonCamera::start() {
    // A stick set beforehand is kept. If the search finds none either, turn() swings behind the
    // target on every frame.
    if (turnStick) return;
    for (auto& root : Run::current().scene().all())
        if (auto* s = root->GetComponentInChildren<TouchJoystick>(true)) {
            turnStick = s;
            return;
        }
}

// Reads the target without a null check, so lateUpdate() must test it first.
void ThirdPersonCamera::turn(float seconds) {
    TouchJoystick* stick = turnStick.get();
    if (!stick || !stick->isActiveAndEnabled()) {
        float behind = yawOf(*target);
        float d = shortestTurn(heading, behind), step = followSpeed * seconds;
        // At 240 degrees a second and 0.05 s the step is 12, so a heading of 0 moves to 12 on its
        // way to 90. Once the rest fits in one step it lands exactly, without swinging past.
        heading = std::abs(d) <= step ? behind : heading + std::copysign(step, d);
        return;
    }
    float rate = stick->axes().x;
    if (isShown(*stick)) rate += (Input::GetKey(Key::E) ? 1.0f : 0.0f) - (Input::GetKey(Key::Q) ? 1.0f : 0.0f);
    // Stick and keys together are limited to full rate. The swipe is a distance, not a rate, so it
    // is neither clamped nor scaled by time.
    heading += std::clamp(rate, -1.0f, 1.0f) * turnSpeed * seconds + stick->takeSwipe().x * swipeTurn;
    heading = std::fmod(heading, 360.0f);
}

Vec3 ThirdPersonCamera::placeFor(Vec3 pivot, float yaw) const {
    const Vec3 back = Quat::euler({pitch, yaw, 0}) * -Vec3::forward();
    float reach = distance;
    RaycastHit hit;
    // A hit at 1.5 puts the camera 1.5 from the pivot, and a hit at 0.1 is raised to kClosest,
    // 0.3.
    if (Physics::SphereCast(pivot, radius, back, distance, hit)) reach = std::max(kClosest, hit.distance);
    return pivot + back * reach;
}

void ThirdPersonCamera::lateUpdate() {
    if (!target) return;
    turn(Time::deltaTime());
    const Vec3 pivot = target->position() + Vec3::up() * height;
    gameObject().setPositionAndRotation(placeFor(pivot, heading), Quat::euler({pitch, heading, 0}));
}
