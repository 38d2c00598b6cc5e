/*
 * Merges the keyboard and the on-screen pedals into one throttle and steering pair. keys() gives
 * the keyboard part, which read() takes as its start before adding the pedals and limiting the
 * sum.
 */
#include "platform/vehicle/CarControls.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/ui/UILayer.h"

void CarControls::describe(Describe<CarControls>& d) {
    d.field("throttle", &CarControls::throttle, "the on-screen pedal that accelerates")
        .field("brake", &CarControls::brake, "the on-screen pedal that brakes, then reverses")
        .field("steerLeft", &CarControls::steerLeft, "the on-screen button that steers left")
        .field("steerRight", &CarControls::steerRight, "the on-screen button that steers right");
}

DriverInput CarControls::keys() {
    auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
    return {held(Key::W, Key::Up) - held(Key::S, Key::Down), held(Key::D, Key::Right) - held(Key::A, Key::Left)};
}

DriverInput CarControls::read() const {
    if (!isShown(*this)) return {};
    auto held = [](const Ref<CarPedal>& p) { return p && p->held() ? 1.0f : 0.0f; };
    DriverInput in = keys();
    // Holding W and the on-screen throttle sums to 2 and is cut to 1, while W and the on-screen
    // brake cancel to 0.
    in.throttle = std::clamp(in.throttle + held(throttle) - held(brake), -1.0f, 1.0f);
    in.steer = std::clamp(in.steer + held(steerRight) - held(steerLeft), -1.0f, 1.0f);
    return in;
}
