/*
 * Turns trigger events into the integer "door" on the door's animator. Each event first passes
 * through qualifies, which matches the collider's tag against the player's current state, and only
 * then is the parameter read or written. start must have fetched the animator before the first
 * event, while the level manager is looked up again if it was missing.
 */
#include "checkpoints/GarageDoorController.h"

#include "checkpoints/LevelLookup.h"
#include "level/LevelManager.h"
#include "platform/physics/Collider.h"

void GarageDoorController::describe(Describe<GarageDoorController>& d) {
    d.field("GarageDoor", &GarageDoorController::GarageDoor, "the door, whose animation controller opens it")
        .internal("anim", &GarageDoorController::anim, "the door's animation controller, taken at start-up")
        .internal("LM", &GarageDoorController::LM, "the level manager: whether the player is on foot or riding");
}

void GarageDoorController::start() {
    anim = GarageDoor->GetComponent<Animator>();
    LM = LevelManagerTaggedLevelManager();
}

bool GarageDoorController::qualifies(Collider& other) {
    // The level may start after the door (its root activated later): look again.
    if (!LM) LM = LevelManagerTaggedLevelManager();
    const std::string& tag = other.gameObject().tag();
    if (tag == "Player") return LM->getPlayerState() == PlayerState::onFoot;
    if (tag == "PlayerVehicle") return LM->getPlayerState() == PlayerState::onRide;
    return false;
}

void GarageDoorController::onTriggerEnter(Collider& other) {
    // A value of 1 means the door was already told to open, so a second entry neither writes nor
    // logs again.
    if (!qualifies(other) || anim->GetInteger("door") == 1) return;
    anim->SetInteger("door", 1);
    Log("enter");
}

void GarageDoorController::onTriggerStay(Collider& other) {
    if (!qualifies(other)) return;
    anim->SetInteger("door", 1);
    Log("stay");
}

void GarageDoorController::onTriggerExit(Collider& other) {
    if (!qualifies(other) || anim->GetInteger("door") == 0) return;
    anim->SetInteger("door", 0);
    Log("exit");
}
