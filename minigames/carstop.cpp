#include "minigames/carstop.h"

void carstop::describe(Describe<carstop>& d) {
    d.field("car", &carstop::car, "the car's body, held by a drag of 100 and then let go with 0.05")
        .field("time", &carstop::time, "seconds the car is held and the camera shown")
        .field("cam", &carstop::cam, "the camera shown while the car is held; may be empty");
}

void carstop::start() { StartSequence(Hold()); }

// A zero wait still lets a frame pass, so the camera shows for at least one frame.
TimedSequence carstop::Hold() {
    car->drag = kHoldDrag;
    if (cam) cam->gameObject().SetActive(true);
    co_await Wait(time);
    if (cam) cam->gameObject().SetActive(false);
    car->drag = kReleasedDrag;
}
