#include "checkpoints/MainDoor.h"

void MainDoor::describe(Describe<MainDoor>& d) {
    d.internal("MainDoorAnim", &MainDoor::MainDoorAnim, "the door's animation controller, found at start-up here or on the nearest ancestor")
        .field("value", &MainDoor::value, "what the parameter MainDoor gets while the door is open")
        .op("Close", &MainDoor::Close, "closes the door 3 seconds later");
}

void MainDoor::start() { MainDoorAnim = gameObject().GetComponentInParent<Animator>(); }

void MainDoor::onTriggerEnter(Collider&) { MainDoorAnim->SetInteger("MainDoor", value); }

// A later entry does not cancel a close already on its way: each leave closes the door.
void MainDoor::onTriggerExit(Collider&) { StartSequence(Close()); }

TimedSequence MainDoor::Close() {
    co_await Wait(3);
    MainDoorAnim->SetInteger("MainDoor", 0);
}
