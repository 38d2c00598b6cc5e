#include "checkpoints/MainDoor.h"

void MainDoor::describe(Describe<MainDoor>& d) { d.field("value", &MainDoor::value).op("Close", &MainDoor::Close); }

MainDoor::MainDoor() { MainDoorAnim.bindName(this, "MainDoorAnim"); }

void MainDoor::start() { MainDoorAnim = gameObject().GetComponentInParent<Animator>(); }

void MainDoor::onTriggerEnter(Collider&) { MainDoorAnim->SetInteger("MainDoor", value); }

// A later entry does not cancel a close already on its way: each leave closes the door.
void MainDoor::onTriggerExit(Collider&) { StartSequence(Close()); }

TimedSequence MainDoor::Close() {
    co_await Wait(3);
    MainDoorAnim->SetInteger("MainDoor", 0);
}
