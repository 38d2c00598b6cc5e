#include "platform/view/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/run/Run.h"
#include "platform/ui/UILayer.h"

namespace {
constexpr float kPitchStep = 5;        // degrees between the pitches it tries when it rises
constexpr float kPitchSpeed = 60;      // degrees a second it eases its pitch by
constexpr float kReachSpeed = 3;       // metres a second it eases back out by
constexpr float kWalking = 0.5f;       // metres a second: slower than this she stands
constexpr float kComingTowards = 135;  // degrees between its heading and hers: she walks towards it
constexpr float kPutElsewhere = 2;     // metres in one frame: she was put there, not walked

float yawOf(const SceneObject& o) {
    Vec3 f = o.forward();
    return std::atan2(f.x, f.z) * 180 / std::numbers::pi_v<float>;
}

// The signed turn from a to b, in -180…180.
float shortestTurn(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

float towards(float from, float to, float step) {
    const float d = to - from;
    return std::abs(d) <= step ? to : from + std::copysign(step, d);
}

float horizontalDistance(Vec3 a, Vec3 b) { return Vec2{a.x - b.x, a.z - b.z}.length(); }

Vec3 backAlong(float down, float yaw) { return Quat::euler({down, yaw, 0}) * -Vec3::forward(); }
}  // namespace

void ThirdPersonCamera::describe(Describe<ThirdPersonCamera>& d) {
    d.field("target", &ThirdPersonCamera::target, "whom it follows, from behind")
        .field("turnStick", &ThirdPersonCamera::turnStick, "the touch joystick that turns it; unset takes the scene's first at its first run")
        .field("distance", &ThirdPersonCamera::distance, "from the pivot over the target when no wall is in the way")
        .field("height", &ThirdPersonCamera::height, "of the pivot above the target's origin")
        .field("pitch", &ThirdPersonCamera::pitch, "degrees it looks down when no wall is in the way")
        .field("turnSpeed", &ThirdPersonCamera::turnSpeed, "degrees a second at full stick or while Q or E is held")
        .field("swipeTurn", &ThirdPersonCamera::swipeTurn, "degrees per layout point of a drag on the right half of the screen")
        .field("followSpeed", &ThirdPersonCamera::followSpeed, "degrees a second it swings behind the target while the stick is disabled")
        .field("walkFollow", &ThirdPersonCamera::walkFollow, "degrees a second it turns behind the target while she walks away or to a side")
        .field("radius", &ThirdPersonCamera::radius, "of the sphere it keeps clear of walls")
        .field("closest", &ThirdPersonCamera::closest, "metres from the pivot it keeps at least, rising to look down where a wall is nearer")
        .field("highestPitch", &ThirdPersonCamera::highestPitch, "degrees it looks down at most when it rises above the target")
        .state("heading", &ThirdPersonCamera::heading, "degrees of yaw it looks along; the target's heading whenever it is enabled");
}

void ThirdPersonCamera::onEnable() { snapBehind(); }

void ThirdPersonCamera::start() {
    // The level places the player in its own first run, after this camera was enabled.
    snapBehind();
    if (turnStick) return;
    for (auto& root : Run::current().scene().all())
        if (auto* s = root->GetComponentInChildren<TouchJoystick>(true)) {
            turnStick = s;
            return;
        }
}

void ThirdPersonCamera::snapBehind() {
    placed_ = false;
    if (target) heading = yawOf(*target);
}

void ThirdPersonCamera::turn(float seconds) {
    const float hers = yawOf(*target);
    const float d = shortestTurn(heading, hers);
    TouchJoystick* stick = turnStick.get();
    if (!stick || !stick->isActiveAndEnabled()) {
        heading = towards(heading, heading + d, followSpeed * seconds);
        return;
    }
    float rate = stick->axes().x;
    if (isShown(*stick)) rate += (Input::GetKey(Key::E) ? 1.0f : 0.0f) - (Input::GetKey(Key::Q) ? 1.0f : 0.0f);
    heading += std::clamp(rate, -1.0f, 1.0f) * turnSpeed * seconds + stick->takeSwipe().x * swipeTurn;
    const bool walking = seconds > 0 && horizontalDistance(target->position(), lastAt_) > kWalking * seconds;
    if (walking && std::abs(d) < kComingTowards) heading = towards(heading, heading + d, walkFollow * seconds);
    heading = std::fmod(heading, 360.0f);
}

float ThirdPersonCamera::reachFor(Vec3 pivot, float down, float yaw) const {
    RaycastHit hit;
    return Physics::SphereCast(pivot, radius, backAlong(down, yaw), distance, hit) ? hit.distance : distance;
}

float ThirdPersonCamera::roomyPitch(Vec3 pivot) const {
    const float comfortable = std::max(closest, distance * 0.5f);
    float best = pitch, bestReach = -1;
    for (float down = pitch; down <= highestPitch + 1e-3f; down += kPitchStep) {
        const float reach = reachFor(pivot, down, heading);
        if (reach >= comfortable) return down;
        if (reach > bestReach) best = down, bestReach = reach;
    }
    return best;
}

void ThirdPersonCamera::lateUpdate() {
    if (!target) return;
    const float seconds = Time::deltaTime();
    const Vec3 at = target->position();
    if (placed_ && horizontalDistance(at, lastAt_) > kPutElsewhere) snapBehind();
    turn(placed_ ? seconds : 0);
    lastAt_ = at;
    const Vec3 pivot = at + Vec3::up() * height;  // her head
    const float wanted = roomyPitch(pivot);
    if (!placed_) {
        lookDown_ = wanted;
        reach_ = reachFor(pivot, lookDown_, heading);
        placed_ = true;
    } else {
        lookDown_ = towards(lookDown_, wanted, kPitchSpeed * seconds);
        float room = reachFor(pivot, lookDown_, heading);
        // No room where it is: up to where there is, at once, rather than into her head.
        if (room < closest && wanted > lookDown_) room = reachFor(pivot, lookDown_ = wanted, heading);
        reach_ = room < reach_ ? room : std::min(room, reach_ + kReachSpeed * seconds);
    }
    gameObject().setPositionAndRotation(pivot + backAlong(lookDown_, heading) * reach_, Quat::euler({lookDown_, heading, 0}));
}
