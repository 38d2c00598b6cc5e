#pragma once
// Turns its object to face a camera (a billboard): every frame, or only at its first run with
// lookOnlyOnAwake. Without a camera set it takes the scene's main camera at its first run, or
// later, once the main camera shows.
#include "platform/Platform.h"

class LookAtCamera : public Component {
    BUSY_COMPONENT(LookAtCamera)
public:
    Ref<Camera> lookAtCamera;
    bool lookOnlyOnAwake = false;

    void start() override;
    void update() override;
    // Forward at the camera's object, the world's up as up.
    void LookCam();
};
