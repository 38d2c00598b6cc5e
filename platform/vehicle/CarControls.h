#pragma once
// The vehicle control layer: the driver's input from the keyboard (W or up accelerates, S or
// down brakes and reverses, A and D or left and right steer) and from the on-screen pedals and
// steering buttons. It gives input only while it is shown, that is while its layer is on.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/vehicle/CarPedal.h"

// What the driver asks for, each in -1…1: throttle forward (back below 0), steering right
// (left below 0).
struct DriverInput {
    float throttle = 0;
    float steer = 0;
};

class CarControls : public Component {
    BUSY_COMPONENT(CarControls)
public:
    Ref<CarPedal> throttle;
    Ref<CarPedal> brake;
    Ref<CarPedal> steerLeft;
    Ref<CarPedal> steerRight;

    // With toggles for holds in the player's settings a press of a pedal (its button or its
    // key) keeps it down until the next press of either pedal.
    void update() override;
    DriverInput read() const;
    // The keyboard's part alone.
    static DriverInput keys();

private:
    int latched_ = 0;  // the pedal kept down: 1 the throttle, -1 the brake
    bool throttleWasHeld_ = false;
    bool brakeWasHeld_ = false;
};
