/*
 * Works out a small shift and turn per object, so that characters bob, dance, lean or sit, their
 * limbs swing, and doors open. beginFrame sets the time and frame number the rest reads, so it
 * comes before the frame's pose calls. pose looks for an Animator on the object itself, or, for
 * parts named after an arm, leg or head, on its ancestors, and turns that character's activity
 * into an offset by sine waves of the time.
 */
#include "engine/render/CharacterPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/ui/UIRect.h"

namespace {
constexpr float kWalkSpeed = 0.3f;     // metres a second that count as walking
constexpr int kActionLayer = 5;
constexpr int kPartDepth = 3;
constexpr float kDoorSeconds = 0.8f;  // a door's swing from shut to open
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// `word` (lower case) anywhere in `s`, whatever the case; no copies, as it runs per object.
bool holds(const std::string& s, std::string_view word) {
    auto it = std::search(s.begin(), s.end(), word.begin(), word.end(),
                          [](char a, char b) { return (a >= 'A' && a <= 'Z' ? static_cast<char>(a + ('a' - 'A')) : a) == b; });
    return it != s.end();
}

bool named(const std::string& state, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
        if (holds(state, w)) return true;
    return false;
}

float number(const Animator& a, const char* name) {
    const AnimatorParameter* p = a.parameter(name);
    return p ? static_cast<float>(p->value) : 0.0f;
}

// The enabled controller of an object outside the UI. Types compared by table, no casts: this
// runs for every drawn object.
const Animator* characterAnimator(const SceneObject& o) {
    const Animator* found = nullptr;
    for (auto& c : o.components()) {
        const TypeInfo* t = &c->typeInfo();
        // A UIRect anywhere in the list rules the object out, even after an Animator was found, so
        // the loop does not stop at the first match.
        if (t == &typeInfoOf<UIRect>()) return nullptr;
        if (t == &typeInfoOf<Animator>() && c->enabled() && !found) found = static_cast<const Animator*>(c.get());
    }
    return found;
}

// Turning a part by `rot` about a point of its own (`pivot`) instead of its origin.
PoseOffset aboutPivot(const SceneObject& o, Quat rot, Vec3 pivot) {
    Quat local = o.localRotation();
    // The translation brings the pivot back to where it was: with no local rotation, a pivot at x
    // -0.5 turned 180 degrees about y lands at 0.5, so the part shifts by -1.
    return {local * pivot - local * (rot * pivot), rot};
}
}  // namespace

// The first match wins, from dancing down to idle. Sitting is tested before speed, so someone
// carried along in a seat is not taken for walking.
CharacterPose::Activity CharacterPose::activityOf(const Animator& a, float speed) {
    // During a cross fade the state being entered counts, so the pose changes as the fade starts.
    const std::string base = a.crossFadeTarget(0).empty() ? a.currentState(0) : a.crossFadeTarget(0);
    if (number(a, "dan") > 0 || named(base, {"danc"})) return Activity::Dancing;
    if (a.layerCount() > kActionLayer && !a.layers[kActionLayer].states.empty()) {
        const std::string action = a.crossFadeTarget(kActionLayer).empty() ? a.currentState(kActionLayer)
                                                                           : a.crossFadeTarget(kActionLayer);
        // The dance game dances on the action layer, in its state "dan".
        if (named(action, {"danc"}) || action == "dan") return Activity::Dancing;
        // The layer's first state stands for doing nothing; another one is an action.
        if (!action.empty() && action != a.layers[kActionLayer].states.front()) return Activity::Acting;
    }
    if (named(base, {"sit", "driv", "ride"})) return Activity::Sitting;
    if (speed > kWalkSpeed || named(base, {"walk", "run", "move"}) || std::fabs(number(a, "x")) > 0.1f ||
        std::fabs(number(a, "y")) > 0.1f)
        return Activity::Walking;
    return Activity::Idle;
}

void CharacterPose::beginFrame(double time, long long frame) {
    time_ = time;
    frame_ = frame;
    // Forget characters not drawn lately (gone with their scene, or hidden).
    std::erase_if(tracks_, [frame](const auto& kv) { return kv.second.seen < frame - 2; });
    std::erase_if(characters_, [frame](const auto& kv) { return kv.second.frame < frame - 2; });
    std::erase_if(doors_, [frame](const auto& kv) { return kv.second.seen < frame - 2; });
}

CharacterPose::Character& CharacterPose::characterOf(const SceneObject& o, const Animator& a) {
    Character& c = characters_[&o];
    // Worked out once a frame: the body and the limbs that ask later share one answer.
    if (c.frame == frame_) return c;
    Track& t = tracks_[&o];
    Vec3 now = o.position();
    Vec3 flat = now - t.last;
    // Height is left out, so moving straight up or down is not walking.
    flat.y = 0;
    const double dt = time_ - t.time;
    // A new track has no earlier position to measure from, so it starts at rest. Later, standing
    // still from 1 m/s gives 0.7, 0.49, 0.343 and 0.24, which falls below kWalkSpeed on the fourth
    // frame.
    if (t.seen == 0) {
        t.speed = 0;
    } else if (dt > 1e-6) {
        // Smoothed, so a character that stops for one frame does not stop walking.
        t.speed = t.speed * 0.7f + 0.3f * static_cast<float>(flat.length() / dt);
    }
    t.last = now;
    t.time = time_;
    t.seen = frame_;
    c.activity = activityOf(a, t.speed);
    c.frame = frame_;
    return c;
}

// The nearest of up to three ancestors wins; `owner` is set only when one is found.
const Animator* CharacterPose::characterAbove(const SceneObject& o, const SceneObject*& owner) const {
    const SceneObject* at = o.parent();
    for (int depth = 0; at && depth < kPartDepth; ++depth, at = at->parent())
        if (const Animator* a = characterAnimator(*at)) {
            owner = at;
            return a;
        }
    return nullptr;
}

bool CharacterPose::doorPose(const SceneObject& o, const Animator& a, PoseOffset& out) {
    const AnimatorParameter* swing = a.parameter("MainDoor");
    const AnimatorParameter* roll = a.parameter("door");
    if (!swing && !roll) return false;
    const bool opened = swing ? swing->value > 0 : roll->value == 1;
    Door& d = doors_[&o];
    // A door met for the first time takes a full step and so stands open or shut at once; after
    // that it moves by elapsed time, 0.2 s adding or taking a quarter.
    const float step = d.seen ? static_cast<float>(time_ - d.time) / kDoorSeconds : 1.0f;
    d.open = std::clamp(d.open + (opened ? step : -step), 0.0f, 1.0f);
    d.time = time_;
    d.seen = frame_;
    const Vec3 size = o.visual().shape == Visual::Shape::None ? Vec3{1, 2, 0.1f} : o.visual().size;
    if (swing) {
        out = aboutPivot(o, Quat::euler({0, -95 * d.open, 0}), {-size.x * 0.5f, 0, 0});
    } else {
        // Rises along its own up axis by 92% of its height, so a 2 m door goes up 1.84 m.
        out.translate = o.localRotation() * Vec3{0, size.y * 0.92f * d.open, 0};
    }
    return true;
}

// Returns false when the object gets no offset. Branches write just the fields they use, so `out`
// should arrive holding no shift or turn.
bool CharacterPose::pose(const SceneObject& o, PoseOffset& out) {
    const float t = static_cast<float>(time_);
    if (const Animator* a = characterAnimator(o)) {
        if (doorPose(o, *a, out)) return true;
        switch (characterOf(o, *a).activity) {
            case Activity::Walking:
                // The absolute value makes two bobs per full swing of the legs, one for each step.
                out.translate = {0, 0.06f * std::fabs(std::sin(t * kTau * 0.9f)), 0};
                return true;
            case Activity::Dancing:
                out.translate = {0, 0.1f * std::fabs(std::sin(t * kTau * 1.1f)), 0};
                out.rotate = Quat::euler({0, 25 * std::sin(t * kTau * 0.55f), 8 * std::sin(t * kTau * 1.1f)});
                return true;
            case Activity::Acting:
                out.rotate = Quat::euler({12, 0, 0});
                return true;
            case Activity::Sitting:
                out.translate = {0, -0.25f, 0};
                return true;
            case Activity::Idle:
                out.translate = {0, 0.01f * std::sin(t * kTau * 0.3f), 0};
                return true;
        }
        return false;
    }
    const std::string& n = o.name();
    if (n.size() < 3) return false;
    const bool arm = holds(n, "arm"), leg = holds(n, "leg"), head = holds(n, "head");
    if (!arm && !leg && !head) return false;
    const SceneObject* owner = nullptr;
    const Animator* a = characterAbove(o, owner);
    if (!a) return false;
    const Activity act = characterOf(*owner, *a).activity;
    // Without left or right in the name, even siblings take -1 and odd ones 1, so two neighbours
    // swing opposite ways.
    const float side = holds(n, "left") ? -1.0f : holds(n, "right") ? 1.0f : (o.siblingIndex() % 2 ? 1.0f : -1.0f);
    // Limbs turn about their top end, half the height above the origin, or about the origin itself
    // when there is no shape.
    const Vec3 top{0, o.visual().shape == Visual::Shape::None ? 0.0f : o.visual().size.y * 0.5f, 0};
    const float swing = std::sin(t * kTau * 0.9f);
    Vec3 euler{};
    if (head) {
        if (act == Activity::Dancing) euler = {10 * std::sin(t * kTau * 1.1f), 0, 0};
        else if (act == Activity::Acting) euler = {15, 0, 0};
        else return false;
        out.rotate = Quat::euler(euler);
        return true;
    }
    switch (act) {
        // Arm and leg of one side get opposite signs: at swing 1 the left arm is at -35 and the
        // left leg at 35, while the right leg goes with the left arm.
        case Activity::Walking: euler = {35 * swing * side * (arm ? 1.0f : -1.0f), 0, 0}; break;
        case Activity::Dancing:
            euler = arm ? Vec3{0, 0, side * (140 + 20 * std::sin(t * kTau * 1.1f))} : Vec3{10 * swing * side, 0, 0};
            break;
        case Activity::Acting: euler = arm ? Vec3{-70 + 10 * std::sin(t * kTau * 1.5f), 0, 0} : Vec3{}; break;
        case Activity::Sitting: euler = leg ? Vec3{-85, 0, 0} : Vec3{-20, 0, 0}; break;
        case Activity::Idle: return false;
    }
    out = aboutPivot(o, Quat::euler(euler), top);
    return true;
}
