#include "platform/view/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/animation/Animator.h"
#include "platform/input/Bindings.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/services/PlayerSettings.h"
#include "platform/ui/UILayer.h"

namespace {
constexpr float kPitchStep = 5;        // degrees between the pitches it tries when it rises
constexpr float kYawStep = 15;         // degrees between the headings it tries where it cannot rise
constexpr float kPitchSpeed = 60;      // degrees a second it eases its pitch by
constexpr float kReachSpeed = 3;       // metres a second it eases back out by
constexpr float kWalking = 0.5f;       // metres a second: slower than this she stands
constexpr float kComingTowards = 135;  // degrees between its heading and hers: she walks towards it
constexpr float kPutElsewhere = 2;     // metres in one frame: she was put there, not walked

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

float towards(float from, float to, float step) {
    const float d = to - from;
    return std::abs(d) <= step ? to : from + std::copysign(step, d);
}

float horizontalDistance(Vec3 a, Vec3 b) { return Vec2{a.x - b.x, a.z - b.z}.length(); }

Vec3 backAlong(float down, float yaw) { return Quat::euler({down, yaw, 0}) * -Vec3::forward(); }

// A door is drawn swung or rolled open while its controller says so; its scene placement stays
// where it is shut, and no collider stands in it.
const Animator* doorController(const SceneObject& o) {
    const auto* a = o.GetComponent<Animator>();
    return a && o.visual().shape == Visual::Shape::Box && (a->parameter("MainDoor") || a->parameter("door")) ? a : nullptr;
}

bool shut(const Animator& door) {
    if (const AnimatorParameter* swing = door.parameter("MainDoor")) return swing->value <= 0;
    return door.parameter("door")->value != 1;
}

void findDoors(SceneObject& o, std::vector<Ref<SceneObject>>& out) {
    if (doorController(o)) out.emplace_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) findDoors(*o.child(i), out);
}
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
        .field("actionPitch", &ThirdPersonCamera::actionPitch, "degrees it looks down at least while the stick is disabled: over her shoulder")
        .state("heading", &ThirdPersonCamera::heading, "degrees of yaw it looks along; the target's heading whenever it is enabled");
}

void ThirdPersonCamera::onEnable() { snapBehind(); }

void ThirdPersonCamera::start() {
    // The level places the player in its own first run, after this camera was enabled.
    snapBehind();
    doors_.clear();
    for (SceneObject* root : SceneRootObjects()) findDoors(*root, doors_);
    if (!turnStick) turnStick = FindObjectOfType<TouchJoystick>(true);
}

// With reduced motion in the player's settings the camera cuts to where it would swing.
float ThirdPersonCamera::swingStep(float seconds) const { return Preferences::Get().reading.reducedMotion ? 360 : followSpeed * seconds; }

void ThirdPersonCamera::snapBehind() {
    placed_ = false;
    if (target) heading = yawOf(*target);
}

void ThirdPersonCamera::turn(float seconds) {
    const float d = shortestTurn(heading, yawOf(*target));
    TouchJoystick* stick = turnStick.get();
    held_ = stick && !stick->isActiveAndEnabled();
    if (!stick || held_) {
        heading = towards(heading, heading + d, swingStep(seconds));
        return;
    }
    float rate = stick->axes().x;
    if (isShown(*stick)) rate += Input::ActionAxis(Action::TurnLeft, Action::TurnRight);
    heading += std::clamp(rate, -1.0f, 1.0f) * turnSpeed * seconds + stick->takeSwipe().x * swipeTurn;
    const bool walking = seconds > 0 && horizontalDistance(target->position(), lastAt_) > kWalking * seconds;
    if (walking && std::abs(d) < kComingTowards) heading = towards(heading, heading + d, walkFollow * seconds);
    heading = std::fmod(heading, 360.0f);
}

float ThirdPersonCamera::reachFor(Vec3 pivot, float down, float yaw) const {
    const Vec3 back = backAlong(down, yaw);
    RaycastHit hit;
    return beforeShutDoors(pivot, back, Physics::SphereCast(pivot, radius, back, distance, hit) ? hit.distance : distance);
}

float ThirdPersonCamera::beforeShutDoors(Vec3 pivot, Vec3 back, float reach) const {
    for (const auto& ref : doors_) {
        const SceneObject* door = ref.get();
        if (!door || !door->activeInHierarchy() || !shut(*doorController(*door))) continue;
        const Quat toDoor = door->rotation().inverse();
        const Vec3 size = door->visual().size;
        const Vec3 half = Vec3{std::abs(size.x), std::abs(size.y), std::abs(size.z)} * 0.5f + Vec3{radius, radius, radius};
        // A door the sphere already stands in is one she is going through.
        if (const auto at = rayEntersBox(toDoor * (pivot - door->position()), toDoor * back, half, reach); at && *at > 0) reach = *at;
    }
    return reach;
}

ThirdPersonCamera::Room ThirdPersonCamera::roomAt(Vec3 pivot, float yaw) const {
    const float comfortable = std::max(closest, distance * 0.5f);
    const float lowest = held_ ? std::max(pitch, actionPitch) : pitch;
    Room best{lowest, -1};
    for (float down = lowest; down <= highestPitch + 1e-3f; down += kPitchStep) {
        const float reach = reachFor(pivot, down, yaw);
        if (reach >= comfortable) return {down, reach};
        if (reach > best.reach) best = {down, reach};
    }
    return best;
}

// In a doorway under its lintel, or backed into a corner, there may be no room behind her at any
// pitch.
float ThirdPersonCamera::roomyHeading(Vec3 pivot) const {
    float best = heading, bestReach = roomAt(pivot, heading).reach;
    for (float off = kYawStep; off <= 180 + 1e-3f; off += kYawStep)
        for (float side : {-1.0f, 1.0f}) {
            const float yaw = heading + side * off, reach = roomAt(pivot, yaw).reach;
            if (reach >= closest) return yaw;
            if (reach > bestReach) best = yaw, bestReach = reach;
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
    Room wanted = roomAt(pivot, heading);
    if (wanted.reach < closest) {
        // Swung round where there is little room; turned at once where it would be in her head.
        const bool cramped = !placed_ || wanted.reach < closest * 0.5f;
        heading = towards(heading, roomyHeading(pivot), cramped ? 360 : swingStep(seconds));
        wanted = roomAt(pivot, heading);
    }
    if (!placed_) {
        lookDown_ = wanted.pitch;
        reach_ = reachFor(pivot, lookDown_, heading);
        placed_ = true;
    } else {
        lookDown_ = towards(lookDown_, wanted.pitch, kPitchSpeed * seconds);
        float room = reachFor(pivot, lookDown_, heading);
        // No room at the pitch it eases through: to the one with room at once, rather than into
        // her head.
        if (room < closest && wanted.reach > room) room = reachFor(pivot, lookDown_ = wanted.pitch, heading);
        // Drawn in at once; eased out, but never left in her head where there is room.
        reach_ = room < reach_ ? room : std::min(room, std::max(reach_ + kReachSpeed * seconds, closest));
    }
    gameObject().setPositionAndRotation(pivot + backAlong(lookDown_, heading) * reach_, Quat::euler({lookDown_, heading, 0}));
}
