#pragma once
// The drawn camera's view for the inspector: where a world point falls in the window, and which
// object's shape lies first under a window point (a click selects it).
#include <optional>
#include <vector>

#include "platform/core/Math.h"

class SceneObject;
class Run;

class ViewRay {
public:
    // The view through the camera the renderer draws through, in a window of that size; empty
    // when the scene has no camera.
    static std::optional<ViewRay> ofView(float width, float height);

    // Window point of a world point; nothing for one behind the camera.
    std::optional<Vec2> toWindow(Vec3 world) const;
    // The nearest shown shape under the window point.
    SceneObject* pick(const Run& run, Vec2 window) const;

private:
    Vec3 eye_, right_, up_, forward_;
    float tanHalf_ = 0, aspect_ = 1, width_ = 1, height_ = 1, near_ = 0.1f;
};
