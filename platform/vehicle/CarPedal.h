#pragma once
// An on-screen pedal or steering button of the vehicle controls: held while the pointer (a
// finger, the mouse) is down on it, like a stick that is being dragged.
#include "platform/core/Reflect.h"
#include "platform/kits/Stick.h"

class CarPedal : public Stick {
    BUSY_COMPONENT(CarPedal)
public:
    bool held() const { return dragging(); }
};
