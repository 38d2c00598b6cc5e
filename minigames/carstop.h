#pragma once
// Brings a car to a stop as its level starts: the body is held by a heavy drag while an
// optional camera shows for `time` seconds, then it is let go with its usual drag.
#include "platform/Platform.h"
#include "platform/physics/Rigidbody.h"

class carstop : public Component {
    BUSY_COMPONENT(carstop)
public:
    Ref<Rigidbody> car;
    int time = 0;     // seconds the car is held and the camera shown
    Ref<Camera> cam;  // may be empty: then the car is only held

    static constexpr float kHoldDrag = 100;
    static constexpr float kReleasedDrag = 0.05f;

    void start() override;

private:
    TimedSequence Hold();
};
