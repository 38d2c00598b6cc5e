#include "minigames/carstop.h"

void carstop::describe(Describe<carstop>& d) {
    d.field("car", &carstop::car).field("time", &carstop::time).field("cam", &carstop::cam);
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
