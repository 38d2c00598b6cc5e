#include "platform/view/GoalPointer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/RunStatic.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"
#include "platform/view/Camera.h"

namespace {
RunStatic<std::vector<Ref<GoalPointer>>> livePointers;

constexpr float kGoalRise = 1.0f;  // metres over the goal's position it points at: its middle
constexpr float kInView = 0.9f;    // of the half view: nearer the middle than this, the goal is seen
}  // namespace

void GoalPointer::describe(Describe<GoalPointer>& d) {
    d.field("goalTag", &GoalPointer::goalTag, "the tag of the goal it points at, on the active object that has it")
        .field("showWith", &GoalPointer::showWith, "it shows only while this object is shown")
        .field("color", &GoalPointer::color, "of the pointer")
        .field("size", &GoalPointer::size, "layout points from its tip to its back")
        .field("margin", &GoalPointer::margin, "layout points from the screen's edge to its tip")
        .state("shown", &GoalPointer::shown, "the goal is out of the view and the pointer on screen")
        .state("at", &GoalPointer::at, "its tip, in layout points from the top left")
        .state("angle", &GoalPointer::angle, "where it points, degrees clockwise from straight up");
}

void GoalPointer::onEnable() { livePointers.get().emplace_back(this); }

void GoalPointer::onDisable() {
    auto& all = livePointers.get();
    std::erase_if(all, [this](const Ref<GoalPointer>& p) { return !p || p.get() == this; });
}

std::vector<const GoalPointer*> GoalPointer::live() {
    std::vector<const GoalPointer*> out;
    for (auto& ref : livePointers.get())
        if (const GoalPointer* p = ref.get(); p && p->isActiveAndEnabled()) out.push_back(p);
    return out;
}

void GoalPointer::lateUpdate() {
    shown = false;
    const SceneObject* goal = FindWithTag(goalTag);
    const Camera* cam = Camera::view();
    if (!goal || !cam || !showWith || !isShown(*showWith)) return;
    const SceneObject& eye = cam->gameObject();
    const Vec3 rel = eye.rotation().inverse() * (goal->position() + Vec3::up() * kGoalRise - eye.position());
    const Vec2 canvas = UIRect::canvas();
    const float aspect = canvas.y > 0 ? canvas.x / canvas.y : 16.0f / 9.0f;
    const float t = std::tan(cam->fieldOfView * std::numbers::pi_v<float> / 360);
    // Where it falls on the screen, x to the right and y up, the edges at 1; behind the eye it
    // lies off the screen's side it is on, or below when right behind.
    Vec2 onScreen{rel.x / (t * aspect), rel.y / t};
    if (rel.z > 0) {
        onScreen = onScreen / rel.z;
        if (std::abs(onScreen.x) < kInView && std::abs(onScreen.y) < kInView) return;
    } else if (onScreen.length() < 1e-4f) {
        onScreen = {0, -1};
    }
    const Vec2 half = canvas * 0.5f - Vec2{margin, margin};
    if (half.x <= 0 || half.y <= 0) return;
    const Vec2 dir{onScreen.x, -onScreen.y};  // layout y runs down
    const float reach = std::min(std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f);
    at = canvas * 0.5f + dir * reach;
    angle = std::atan2(dir.x, -dir.y) * 180 / std::numbers::pi_v<float>;
    shown = true;
}
