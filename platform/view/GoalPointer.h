#pragma once
// A pointer at the edge of the screen towards the goal (the active object with the goal's tag,
// the active checkpoint) while the goal is out of the view: where it lies, to the side, above or
// below, or behind the camera. It shows only while `showWith` is shown (the HUD: not over the
// opening, the popups or an advertisement). Each frame, after the cameras have moved, it works out
// where it stands; the window draws it there.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

class GoalPointer : public Component {
    BUSY_COMPONENT(GoalPointer)
public:
    std::string goalTag = "CP";
    Ref<SceneObject> showWith;
    Color color{1, 0.85f, 0.2f, 1};
    float size = 96;     // layout points from the pointer's tip to its back
    float margin = 80;   // layout points from the screen's edge to its tip
    bool shown = false;  // the goal is out of the view and the pointer is on screen
    Vec2 at{};           // its tip, in layout points (from the top left)
    float angle = 0;     // where it points, degrees clockwise from straight up

    // The pointers that are active and enabled.
    static std::vector<const GoalPointer*> live();

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
};
