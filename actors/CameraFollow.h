#pragma once
// A camera that trails a target across the ground: each physics step it closes a tenth of the
// gap to the target's x and z (plus ZOffset), keeping its own height and rotation. Without a
// target it stays where it is.
#include "platform/Platform.h"

class CameraFollow : public Component {
    BUSY_COMPONENT(CameraFollow)
public:
    Ref<SceneObject> target;
    float ZOffset = 0;

    void fixedUpdate() override;
};
