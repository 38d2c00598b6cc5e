#pragma once
// The success camera: orbits a target about the vertical axis and keeps looking at it. The
// step is per frame, scaled by the time scale but not by the frame time.
#include "platform/Platform.h"

class EventCamera : public Component {
    BUSY_COMPONENT(EventCamera)
public:
    Ref<SceneObject> StartPoint;  // optional start pose
    Ref<SceneObject> Target;      // orbit centre, with Offset
    Vec3 Offset{};
    float RotateSpeed = 0;        // degrees per frame at time scale 1

    void start() override;
    void update() override;
};
