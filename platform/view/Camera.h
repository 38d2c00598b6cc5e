#pragma once
// A camera. Among the enabled cameras on active objects, the one with the highest depth is the
// view the renderer draws (of equal depths, the first in scene order).
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class Camera : public Component {
    BUSY_COMPONENT(Camera)
public:
    float depth = 0;
    float fieldOfView = 60;  // vertical, degrees

    // The camera the renderer draws through, or null.
    static Camera* view();
    // The enabled camera on the active object tagged "MainCamera", or null.
    static Camera* main();

    void onEnable() override;
    void onDisable() override;
};
