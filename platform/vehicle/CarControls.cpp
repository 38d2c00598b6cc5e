/*
 * Merges the keyboard axes and the on-screen pedals into one throttle and steering pair. update()
 * watches for fresh presses and keeps the latched pedal; read() changes nothing and can be called
 * at any rate. With toggles on, the throttle it returns is therefore the one the last update()
 * left.
 */
#include "platform/vehicle/CarControls.h"

#include <algorithm>

#include "platform/input/Bindings.h"
#include "platform/services/PlayerSettings.h"
#include "platform/ui/UILayer.h"

void CarControls::describe(Describe<CarControls>& d) {
    d.field("throttle", &CarControls::throttle, "the on-screen pedal that accelerates")
        .field("brake", &CarControls::brake, "the on-screen pedal that brakes, then reverses")
        .field("steerLeft", &CarControls::steerLeft, "the on-screen button that steers left")
        .field("steerRight", &CarControls::steerRight, "the on-screen button that steers right");
}

DriverInput CarControls::keys() {
    return {Input::ActionAxis(Action::Brake, Action::Accelerate), Input::ActionAxis(Action::SteerLeft, Action::SteerRight)};
}

void CarControls::update() {
    const bool throttleHeld = throttle && throttle->held(), brakeHeld = brake && brake->held();
    if (Preferences::Get().reading.toggleHolds && isShown(*this)) {
        // Only the press itself counts, since a pedal that stays down would otherwise flip the
        // latch on every update. From 0 the throttle gives 1, then the brake gives -1, and the
        // brake again gives 0.
        if (Input::GetActionDown(Action::Accelerate) || (throttleHeld && !throttleWasHeld_)) latched_ = latched_ == 1 ? 0 : 1;
        if (Input::GetActionDown(Action::Brake) || (brakeHeld && !brakeWasHeld_)) latched_ = latched_ == -1 ? 0 : -1;
    } else {
        // Hiding the layer also drops the latch, so the car does not drive off when it is shown
        // again.
        latched_ = 0;
    }
    // Recorded in both modes, so a pedal already down when toggles are switched on is not taken
    // for a new press.
    throttleWasHeld_ = throttleHeld;
    brakeWasHeld_ = brakeHeld;
}

DriverInput CarControls::read() const {
    if (!isShown(*this)) return {};
    auto held = [](const Ref<CarPedal>& p) { return p && p->held() ? 1.0f : 0.0f; };
    DriverInput in = keys();
    // The latch replaces keys and pedals alike here, while steering below still follows what is
    // held.
    if (Preferences::Get().reading.toggleHolds) in.throttle = static_cast<float>(latched_);
    else in.throttle = std::clamp(in.throttle + held(throttle) - held(brake), -1.0f, 1.0f);
    // Key and button to the same side add up to 2 and are cut to 1; opposite sides cancel to 0.
    in.steer = std::clamp(in.steer + held(steerRight) - held(steerLeft), -1.0f, 1.0f);
    return in;
}
