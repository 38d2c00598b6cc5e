#include "checkpoints/Transponder.h"

#include "checkpoints/CheckpointChain.h"
#include "checkpoints/LevelLookup.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/kits/SquaredFader.h"
#include "platform/physics/Collider.h"

void Transponder::describe(Describe<Transponder>& d) {
    d.field("TargetLocation", &Transponder::TargetLocation, "the place and heading the player is carried to")
        .internal("LM", &Transponder::LM, "the level manager, found at start-up; its HUD's fader covers the move")
        .field("OldEnv", &Transponder::OldEnv, "one of the two environments swapped")
        .field("NewEnv", &Transponder::NewEnv, "the other environment swapped")
        .op("ActivateNext", &Transponder::ActivateNext, "advances the chain: the next link on, this one removed");
}

void Transponder::start() { LM = LevelManagerTaggedGameManager(); }

void Transponder::onTriggerEnter(Collider& other) {
    if (other.gameObject().tag() == "Player") StartSequence(Transpond(other));
}

void Transponder::ActivateNext() { AdvanceChain(gameObject()); }

TimedSequence Transponder::Transpond(Collider& other) {
    // The player may leave the scene during the fade: hold it by a checked reference.
    Ref<SceneObject> traveller = &other.gameObject();
    // The level can start after this link: look the manager up again if it was not there yet.
    if (!LM) LM = LevelManagerTaggedGameManager();
    LM->hudPopupManager->fader->FadeIn(1);
    co_await Wait(0.5);
    traveller->setPosition(TargetLocation->position());
    traveller->setRotation(TargetLocation->rotation());
    swapEnvironments();
    co_await Wait(0.5);
    ActivateNext();
    LM->hudPopupManager->fader->FadeOut(1);
}

void Transponder::swapEnvironments() {
    bool oldOn = OldEnv->activeSelf(), newOn = NewEnv->activeSelf();
    if (oldOn == newOn) return;  // both on or both off: left as they are
    NewEnv->SetActive(!newOn);
    OldEnv->SetActive(!oldOn);
}
