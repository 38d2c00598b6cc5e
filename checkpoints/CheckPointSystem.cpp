/*
 * Turns a collider's touch into one configured action and, when that action is done, moves the
 * level on to the next checkpoint of the chain. The trigger events pass a tag filter that records
 * the accepted collider in otherTrigger, which the moving and turning helpers then use. Triggered
 * either performs the action at once or offers the HUD's action button and waits for the press.
 * PerformAction chooses the action by checkPointType and runs it directly or as a sequence. The
 * start method has to run before the trigger events, because they use the level manager and the
 * button it looks up.
 */
#include "checkpoints/CheckPointSystem.h"

#include "checkpoints/CheckpointChain.h"
#include "checkpoints/LevelLookup.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "minigames/Quiz.h"
#include "platform/services/Device.h"

// The entries made with internal are the ones this class fills in itself: start sets LM,
// PlayerAnimator and ActionTriggerButton, and the trigger filter sets otherTrigger. A new member
// that is assigned at run time belongs with them.
void CheckPointSystem::describe(Describe<CheckPointSystem>& d) {
    d.field("trigger", &CheckPointSystem::trigger, "who may fire it: the player on foot or the player's vehicle")
        .field("triggerType", &CheckPointSystem::triggerType, "the trigger event that fires it")
        .field("checkPointType", &CheckPointSystem::checkPointType, "the action it performs")
        .field("AutoAction", &CheckPointSystem::AutoAction, "the action starts on firing; otherwise the HUD's action button starts it")
        .internal("ActionTriggerButton", &CheckPointSystem::ActionTriggerButton, "the HUD's action button, taken at start-up")
        .internal("LM", &CheckPointSystem::LM, "the level manager, found at start-up")
        .field("ObjectiveName", &CheckPointSystem::ObjectiveName, "the objective TaskOK reports")
        .field("objectiveTaskType", &CheckPointSystem::objectiveTaskType, "how an ObjectiveTask checkpoint completes")
        .field("PostionToCheckpoint", &CheckPointSystem::PostionToCheckpoint, "the action moves the triggering object to the checkpoint")
        .field("RotationToCheckpoint", &CheckPointSystem::RotationToCheckpoint, "the action and the chain advance turn it to the checkpoint's rotation")
        .field("BeforeActionObject", &CheckPointSystem::BeforeActionObject, "PickORPlace: deactivated after the action; its rotation turns the particle")
        .field("AfterActionObject", &CheckPointSystem::AfterActionObject, "PickORPlace: activated after the action; its position places the particle")
        .field("ActionDelay", &CheckPointSystem::ActionDelay, "PickORPlace: seconds from the action animation to the after-action step")
        .field("ActionParticle", &CheckPointSystem::ActionParticle, "PickORPlace: particle template copied in after the action")
        .field("ActionAnimationName", &CheckPointSystem::ActionAnimationName, "the player's action animation, on layer 5")
        .internal("PlayerAnimator", &CheckPointSystem::PlayerAnimator, "the player's animation controller, taken from the level manager at start-up")
        .field("ObjectiveCompletionDelay", &CheckPointSystem::ObjectiveCompletionDelay, "seconds from the start of the action to TaskOK")
        .field("MapMarker", &CheckPointSystem::MapMarker, "the map marker; nothing reads it")
        .field("waittime", &CheckPointSystem::waittime, "Cutscene: whole seconds the cutscene runs")
        .field("activateearly", &CheckPointSystem::activateearly, "Cutscene: advance the chain when the cutscene starts, not when it ends")
        .field("dialogueinput", &CheckPointSystem::dialogueinput, "Dialogue: the panel shown for the dialogue and removed after it")
        .field("usetimer", &CheckPointSystem::usetimer, "Dialogue: false switches the level's countdown back on afterwards")
        .field("dialoguetime", &CheckPointSystem::dialoguetime, "Dialogue: whole seconds the dialogue runs")
        .field("Objects", &CheckPointSystem::Objects, "SetActive: objects whose active flag it sets, in order")
        .internal("otherTrigger", &CheckPointSystem::otherTrigger, "the last collider that passed the trigger filter: the one the actions move")
        .field("funcionname", &CheckPointSystem::funcionname, "CallAFunction: the operation of this checkpoint to call")
        .field("objects", &CheckPointSystem::objects, "kept for the level designer; nothing reads it")
        .field("layerno", &CheckPointSystem::layerno, "animation: layer of the player's controller for animationname")
        .field("animationname", &CheckPointSystem::animationname, "animation: the state to cross-fade to")
        .field("timebeforeanim", &CheckPointSystem::timebeforeanim, "animation: whole seconds to wait before the animation")
        .field("timeafteranim", &CheckPointSystem::timeafteranim, "animation: whole seconds to wait after it starts")
        .field("val", &CheckPointSystem::val, "animation: the value given to the bool parameter paraname")
        .field("paraname", &CheckPointSystem::paraname, "animation: a bool parameter of the player's controller; empty for none")
        .field("waittimeval", &CheckPointSystem::waittimeval, "waiting: seconds the wait lasts")
        .op("Triggered", &CheckPointSystem::Triggered, "fires the checkpoint: the action now, or the action button")
        .op("PerformAction", &CheckPointSystem::PerformAction, "hides the action button and starts the configured action")
        .op("ActivateNextCheckPoint", &CheckPointSystem::ActivateNextCheckPoint, "advances the chain: the next link on, this one removed")
        .op("OnSetActiveObjects", &CheckPointSystem::OnSetActiveObjects, "the SetActive action: switches Objects, advances, gives the controls back")
        .op("TaskOK", &CheckPointSystem::TaskOK, "reports ObjectiveName, advances the chain, gives the controls back")
        .op("changescene", &CheckPointSystem::changescene, "turns the screen upright and loads the scene select_map")
        .op("displyitem", &CheckPointSystem::displyitem, "asks the quiz to start (its popstart)")
        .op("ShowControl", &CheckPointSystem::ShowControl, "shows the HUD")
        .op("HideControl", &CheckPointSystem::HideControl, "hides the HUD")
        .op("Showpopup", &CheckPointSystem::Showpopup, "opens the bath items popup")
        .op("ShowPopUpKitchenForDinner", &CheckPointSystem::ShowPopUpKitchenForDinner, "opens the dinner kitchen popup")
        .op("PopUpKitchenForMilk", &CheckPointSystem::PopUpKitchenForMilk, "opens the milk kitchen popup")
        .op("ShowPopUpShoping", &CheckPointSystem::ShowPopUpShoping, "opens the toy shop popup")
        .op("ShowPopUpQuiz", &CheckPointSystem::ShowPopUpQuiz, "opens the shapes and colours quiz popup")
        .op("poscheck", &CheckPointSystem::poscheck, "the Simple action: snaps the triggering object, then advances")
        .op("ObjectiveCompletion", &CheckPointSystem::ObjectiveCompletion, "the ObjectiveTask action, as objectiveTaskType says")
        .op("playcutscene", &CheckPointSystem::playcutscene, "the Cutscene action: runs the camera motion under the checkpoint")
        .op("startdialogue", &CheckPointSystem::startdialogue, "the Dialogue action: shows the panel for dialoguetime")
        .op("onanimplay", &CheckPointSystem::onanimplay, "the animation action: a player animation between two waits")
        .op("fade", &CheckPointSystem::fade, "the fader action: covers the screen and uncovers it")
        .op("wait", &CheckPointSystem::wait, "the waiting action: waits waittimeval seconds");
}

// LM comes first because the next two lines read through it, so the level manager must already
// hold its PlayerAnimator and hudPopupManager when this runs. The references are taken once; a
// later change in the level manager is not seen here.
void CheckPointSystem::start() {
    LM = LevelManagerTaggedLevelManager();
    PlayerAnimator = LM->PlayerAnimator;
    ActionTriggerButton = LM->hudPopupManager->ActionButton;
    gameObject().setTag("CP");
}

// ---- trigger filter and events ----------------------------------------------------------------
bool CheckPointSystem::CheckTriggerType(Collider& other) {
    const std::string& tag = other.tag();
    bool wantsPlayer = trigger == Trigger::Player, wantsVehicle = trigger == Trigger::Vehicle;
    // Only an accepted collider is written to otherTrigger. A refused one leaves the previous
    // collider in place, so it cannot redirect an action that is still going to move or turn the
    // triggering object.
    if ((wantsPlayer && tag == "Player") || (wantsVehicle && tag == "PlayerVehicle")) {
        otherTrigger = &other;
        return true;
    }
    // The player arriving in the wrong form gets a hint and is still refused. With trigger set to
    // Vehicle, for example, a collider tagged Player brings up the message about being in the
    // vehicle and the result is false. Colliders with other tags are refused silently.
    if (wantsPlayer && tag == "PlayerVehicle") LM->hudPopupManager->ShowMessage("you need to be out of your vehicle", 2);
    if (wantsVehicle && tag == "Player") LM->hudPopupManager->ShowMessage("you need to be in the vehicle", 2);
    return false;
}

void CheckPointSystem::onTriggerEnter(Collider& other) {
    Log("In Trigger Enter" + other.name());
    // The event type is tested first because CheckTriggerType has side effects. A checkpoint set
    // to Exit or Stay must neither change otherTrigger nor show a hint when something enters.
    if (triggerType != TriggerType::Enter || !CheckTriggerType(other)) return;
    Log("In Trigger Enter with right player" + otherTrigger->name());
    Triggered();
}

void CheckPointSystem::onTriggerStay(Collider& other) {
    if (triggerType != TriggerType::Stay || !CheckTriggerType(other)) return;
    // Firing on every physics step would restart the action every step: fire once for each
    // collider that stays, and again only after that collider has left.
    std::erase_if(stayingColliders_, [](const Ref<Collider>& c) { return !c; });
    // Colliders that no longer exist were dropped above, so a match here means that this one has
    // already fired and has not left since.
    for (auto& staying : stayingColliders_)
        if (staying == &other) return;
    // For a collider that stays three physics steps, the first adds it and fires, and the second
    // and third return in the loop above.
    stayingColliders_.emplace_back(&other);
    Triggered();
}

void CheckPointSystem::onTriggerExit(Collider& other) {
    // The collider is forgotten without passing the tag filter, so leaving shows no hint. If it
    // comes back, the next stay event fires again.
    if (triggerType == TriggerType::Stay)
        std::erase_if(stayingColliders_, [&](const Ref<Collider>& c) { return !c || c == &other; });
    if (triggerType == TriggerType::Exit && CheckTriggerType(other)) Triggered();
    // Leaving an Enter checkpoint while the button still shows withdraws the offer: the button
    // goes, a press no longer counts and the controls return. After a press PerformAction has
    // already hidden the button, so walking away then does not disturb the running action.
    if (triggerType == TriggerType::Enter && CheckTriggerType(other) && ActionTriggerButton->gameObject().activeSelf()) {
        hideActionButton();
        awaitingPress_ = false;
        LM->hudPopupManager->onshowcontrol();
    }
}

// ---- firing and dispatch ----------------------------------------------------------------------
void CheckPointSystem::Triggered() {
    // The log reads otherTrigger, so with RotationToCheckpoint set a collider must have passed the
    // filter before this is called.
    if (RotationToCheckpoint) logRotated();
    if (AutoAction) {
        PerformAction();
        return;
    }
    showActionButton();
    // The controls stay hidden while the button waits. They come back through onTriggerExit if the
    // player leaves, or at the end of an action, as in TaskOK and OnSetActiveObjects.
    LM->hudPopupManager->onhideControl();
    // One subscription serves the component from then on. Firing again, say after the player left
    // and came back, only raises awaitingPress_, so listeners do not pile up on the button.
    if (!listening_) {
        ActionTriggerButton->AddListener(*this, [this] { onActionButton(); });
        listening_ = true;
    }
    awaitingPress_ = true;
}

void CheckPointSystem::onActionButton() {
    // The listener outlives a removal request until the end of the frame, and stays on the
    // shared button after this checkpoint was left: act only for a live, fired checkpoint.
    SceneObject& self = gameObject();
    // A press reaches each checkpoint that has subscribed. If A was fired and performed earlier
    // and B is now offering the button, both are called, but A's awaitingPress_ was cleared in
    // PerformAction, so only B acts.
    if (!awaitingPress_ || self.removalPending() || !self.activeInHierarchy()) return;
    PerformAction();
}

void CheckPointSystem::PerformAction() {
    // The flag is cleared before the action starts, so a second press during a long sequence is
    // ignored until the checkpoint fires again.
    awaitingPress_ = false;
    // This runs for automatic checkpoints too, so a button that is showing at that moment
    // disappears even if another checkpoint brought it up.
    hideActionButton();
    switch (checkPointType) {
        case CheckPoint::Simple: StartSequence(poscheck()); break;
        case CheckPoint::ObjectiveTask: StartSequence(ObjectiveCompletion()); break;
        case CheckPoint::Cutscene: StartSequence(playcutscene()); break;
        case CheckPoint::Dialogue: StartSequence(startdialogue()); break;
        // This case is a plain call that finishes here, advance of the chain included; the other
        // actions are sequences handed to StartSequence.
        case CheckPoint::SetActive: OnSetActiveObjects(); break;
        case CheckPoint::animation: StartSequence(onanimplay()); break;
        case CheckPoint::fader: StartSequence(fade()); break;
        case CheckPoint::waiting: StartSequence(wait()); break;
        // Any other type starts nothing and leaves the chain where it is.
        default: break;
    }
}

void CheckPointSystem::ActivateNextCheckPoint() {
    // At the last link the method returns before the turn as well, so RotationToCheckpoint has no
    // effect here on the final checkpoint.
    if (!HasNextLink(gameObject())) return;
    if (RotationToCheckpoint) {
        // The turn comes before the advance because it reads this checkpoint's own rotation, and
        // the advance is what retires this checkpoint. The log follows the snap, so it shows the
        // rotation after the turn.
        snapRotation();
        logRotated();
    }
    AdvanceChain(gameObject());
}

// ---- immediate actions ------------------------------------------------------------------------
void CheckPointSystem::OnSetActiveObjects() {
    for (size_t i = 0; i < Objects.size(); ++i) {
        // One missing object must not keep the rest of the list or the chain from moving on.
        if (!Objects[i].gameObject) {
            LogError("CheckPointSystem.Objects[" + std::to_string(i) + "] on " + gameObject().path() + " refers to nothing");
            continue;
        }
        // Entries apply in list order, so an object listed twice, first true and then false, ends
        // up inactive.
        Objects[i].gameObject->SetActive(Objects[i].state);
    }
    // The chain moves on only after the whole list is applied, so the next checkpoint comes on
    // with these objects already switched.
    ActivateNextCheckPoint();
    gameHud().onshowcontrol();
}

// The objective is reported while this checkpoint is still the current link, and the controls
// return last. The final line still reads LM after the advance, so the component has to outlive
// that call.
void CheckPointSystem::TaskOK() {
    LM->TaskCompleted(ObjectiveName);
    ActivateNextCheckPoint();
    LM->hudPopupManager->onshowcontrol();
}

// ---- named operations -------------------------------------------------------------------------
void CheckPointSystem::changescene() {
    Device::SetOrientation(ScreenOrientation::Portrait);
    Scenes::Load("select_map");
}

void CheckPointSystem::displyitem() {
    Quiz* quiz = Quiz::instanseQuiz.get().get();
    // The instance is empty until a Quiz has set it. Throwing here names the checkpoint at fault
    // by its path, where calling popstart on a null pointer would be undefined.
    if (!quiz) throw MissingReference("CheckPointSystem.displyitem on " + gameObject().path() + ": no Quiz has run in this scene yet");
    quiz->popstart();
}

// These two and the popup operations below reach the HUD through the static InstanceHUD and not
// through LM, so they do not depend on this checkpoint's start.
void CheckPointSystem::ShowControl() { HUD_PopupManager::InstanceHUD.get()->onShowHUD(); }
void CheckPointSystem::HideControl() { HUD_PopupManager::InstanceHUD.get()->onHideHUD(); }

// The argument is a pointer to a member, which picks one popup field of whatever HUD is current,
// so five operations can share this body. Showpopup passes PopUpBath, for example, and
// hud.PopUpBath is then activated. The controls are still hidden when this returns.
void CheckPointSystem::showHudPopup(Ref<SceneObject> HUD_PopupManager::*popup) {
    HUD_PopupManager& hud = *HUD_PopupManager::InstanceHUD.get();
    (hud.*popup)->SetActive(true);
    hud.onhideControl();
    Log("yes");
}
void CheckPointSystem::Showpopup() { showHudPopup(&HUD_PopupManager::PopUpBath); }
void CheckPointSystem::ShowPopUpKitchenForDinner() { showHudPopup(&HUD_PopupManager::PopUpKitchenForDinner); }
void CheckPointSystem::PopUpKitchenForMilk() { showHudPopup(&HUD_PopupManager::PopUpKitchenForMilk); }
void CheckPointSystem::ShowPopUpShoping() { showHudPopup(&HUD_PopupManager::PopUpShoping); }
void CheckPointSystem::ShowPopUpQuiz() { showHudPopup(&HUD_PopupManager::PopUpQuiz); }

// ---- helpers ------------------------------------------------------------------------------------
SceneObject& CheckPointSystem::triggeringObject() { return otherTrigger->gameObject(); }
// Asks the tag of the collider accepted last, not the trigger setting. Like the other helpers
// around it, it needs otherTrigger to be set.
bool CheckPointSystem::triggeredOnFoot() { return otherTrigger->tag() == "Player"; }
// The object that owns the collider moves to the checkpoint, and the checkpoint itself stays put.
// Position and rotation have separate helpers because separate flags ask for them.
void CheckPointSystem::snapPosition() { triggeringObject().setPosition(gameObject().position()); }
void CheckPointSystem::snapRotation() { triggeringObject().setRotation(gameObject().rotation()); }

void CheckPointSystem::logRotated() {
    // The triggering object's rotation is printed first and the checkpoint's second. From
    // Triggered the two may differ; after snapRotation they should agree.
    Log("rotated" + toText(triggeringObject().rotation()) + "   " + toText(gameObject().rotation()));
}

// Both helpers switch the button's whole object, whose activeSelf is what onTriggerExit tests to
// see whether an offer is still open.
void CheckPointSystem::showActionButton() { ActionTriggerButton->gameObject().SetActive(true); }
void CheckPointSystem::hideActionButton() { ActionTriggerButton->gameObject().SetActive(false); }

// Takes the HUD by way of the game manager, so LM and its gameManager must both be set. Other
// methods here read LM->hudPopupManager or InstanceHUD, which are separate references.
HUD_PopupManager& CheckPointSystem::gameHud() { return *LM->gameManager->hudPopupManager; }
