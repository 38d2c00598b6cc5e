#include "checkpoints/CheckPointSystem.h"

#include "checkpoints/CheckpointChain.h"
#include "checkpoints/LevelLookup.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/services/Device.h"

void CheckPointSystem::describe(Describe<CheckPointSystem>& d) {
    d.field("trigger", &CheckPointSystem::trigger)
        .field("triggerType", &CheckPointSystem::triggerType)
        .field("checkPointType", &CheckPointSystem::checkPointType)
        .field("AutoAction", &CheckPointSystem::AutoAction)
        .field("ObjectiveName", &CheckPointSystem::ObjectiveName)
        .field("objectiveTaskType", &CheckPointSystem::objectiveTaskType)
        .field("PostionToCheckpoint", &CheckPointSystem::PostionToCheckpoint)
        .field("RotationToCheckpoint", &CheckPointSystem::RotationToCheckpoint)
        .field("BeforeActionObject", &CheckPointSystem::BeforeActionObject)
        .field("AfterActionObject", &CheckPointSystem::AfterActionObject)
        .field("ActionDelay", &CheckPointSystem::ActionDelay)
        .field("ActionParticle", &CheckPointSystem::ActionParticle)
        .field("ActionAnimationName", &CheckPointSystem::ActionAnimationName)
        .field("ObjectiveCompletionDelay", &CheckPointSystem::ObjectiveCompletionDelay)
        .field("MapMarker", &CheckPointSystem::MapMarker)
        .field("waittime", &CheckPointSystem::waittime)
        .field("activateearly", &CheckPointSystem::activateearly)
        .field("dialogueinput", &CheckPointSystem::dialogueinput)
        .field("usetimer", &CheckPointSystem::usetimer)
        .field("dialoguetime", &CheckPointSystem::dialoguetime)
        .field("Objects", &CheckPointSystem::Objects)
        .field("funcionname", &CheckPointSystem::funcionname)
        .field("objects", &CheckPointSystem::objects)
        .field("layerno", &CheckPointSystem::layerno)
        .field("animationname", &CheckPointSystem::animationname)
        .field("timebeforeanim", &CheckPointSystem::timebeforeanim)
        .field("timeafteranim", &CheckPointSystem::timeafteranim)
        .field("val", &CheckPointSystem::val)
        .field("paraname", &CheckPointSystem::paraname)
        .field("waittimeval", &CheckPointSystem::waittimeval)
        .op("Triggered", &CheckPointSystem::Triggered)
        .op("PerformAction", &CheckPointSystem::PerformAction)
        .op("ActivateNextCheckPoint", &CheckPointSystem::ActivateNextCheckPoint)
        .op("OnSetActiveObjects", &CheckPointSystem::OnSetActiveObjects)
        .op("TaskOK", &CheckPointSystem::TaskOK)
        .op("changescene", &CheckPointSystem::changescene)
        .op("displyitem", &CheckPointSystem::displyitem)
        .op("ShowControl", &CheckPointSystem::ShowControl)
        .op("HideControl", &CheckPointSystem::HideControl)
        .op("Showpopup", &CheckPointSystem::Showpopup)
        .op("ShowPopUpKitchenForDinner", &CheckPointSystem::ShowPopUpKitchenForDinner)
        .op("PopUpKitchenForMilk", &CheckPointSystem::PopUpKitchenForMilk)
        .op("ShowPopUpShoping", &CheckPointSystem::ShowPopUpShoping)
        .op("ShowPopUpQuiz", &CheckPointSystem::ShowPopUpQuiz)
        .op("poscheck", &CheckPointSystem::poscheck)
        .op("ObjectiveCompletion", &CheckPointSystem::ObjectiveCompletion)
        .op("playcutscene", &CheckPointSystem::playcutscene)
        .op("startdialogue", &CheckPointSystem::startdialogue)
        .op("onanimplay", &CheckPointSystem::onanimplay)
        .op("fade", &CheckPointSystem::fade)
        .op("wait", &CheckPointSystem::wait);
}

CheckPointSystem::CheckPointSystem() {
    ActionTriggerButton.bindName(this, "ActionTriggerButton");
    LM.bindName(this, "LM");
    PlayerAnimator.bindName(this, "PlayerAnimator");
    otherTrigger.bindName(this, "otherTrigger");
    instanseQuiz.bindName(this, "instanseQuiz");
}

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
    if ((wantsPlayer && tag == "Player") || (wantsVehicle && tag == "PlayerVehicle")) {
        otherTrigger = &other;
        return true;
    }
    if (wantsPlayer && tag == "PlayerVehicle") LM->hudPopupManager->ShowMessage("you need to be out of your vehicle", 2);
    if (wantsVehicle && tag == "Player") LM->hudPopupManager->ShowMessage("you need to be in the vehicle", 2);
    return false;
}

void CheckPointSystem::onTriggerEnter(Collider& other) {
    Log("In Trigger Enter" + other.name());
    if (triggerType != TriggerType::Enter || !CheckTriggerType(other)) return;
    Log("In Trigger Enter with right player" + otherTrigger->name());
    Triggered();
}

void CheckPointSystem::onTriggerStay(Collider& other) {
    if (triggerType != TriggerType::Stay || !CheckTriggerType(other)) return;
    // Firing on every physics step would restart the action every step: fire once, and again
    // only after that collider has left.
    if (stayingCollider_) return;
    stayingCollider_ = &other;
    Triggered();
}

void CheckPointSystem::onTriggerExit(Collider& other) {
    if (triggerType == TriggerType::Stay && stayingCollider_.get() == &other) stayingCollider_ = nullptr;
    if (triggerType == TriggerType::Exit && CheckTriggerType(other)) Triggered();
    if (triggerType == TriggerType::Enter && CheckTriggerType(other) && ActionTriggerButton->gameObject().activeSelf()) {
        hideActionButton();
        awaitingPress_ = false;
        LM->hudPopupManager->onshowcontrol();
    }
}

// ---- firing and dispatch ----------------------------------------------------------------------
void CheckPointSystem::Triggered() {
    if (RotationToCheckpoint) logRotated();
    if (AutoAction) {
        PerformAction();
        return;
    }
    showActionButton();
    LM->hudPopupManager->onhideControl();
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
    if (!awaitingPress_ || self.removalPending() || !self.activeInHierarchy()) return;
    PerformAction();
}

void CheckPointSystem::PerformAction() {
    awaitingPress_ = false;
    hideActionButton();
    switch (checkPointType) {
        case CheckPoint::Simple: StartSequence(poscheck()); break;
        case CheckPoint::ObjectiveTask: StartSequence(ObjectiveCompletion()); break;
        case CheckPoint::Cutscene: StartSequence(playcutscene()); break;
        case CheckPoint::Dialogue: StartSequence(startdialogue()); break;
        case CheckPoint::SetActive: OnSetActiveObjects(); break;
        case CheckPoint::animation: StartSequence(onanimplay()); break;
        case CheckPoint::fader: StartSequence(fade()); break;
        case CheckPoint::waiting: StartSequence(wait()); break;
        default: break;
    }
}

void CheckPointSystem::ActivateNextCheckPoint() {
    if (!HasNextLink(gameObject())) return;
    if (RotationToCheckpoint) {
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
        Objects[i].gameObject->SetActive(Objects[i].state);
    }
    ActivateNextCheckPoint();
    gameHud().onshowcontrol();
}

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

void CheckPointSystem::displyitem() { instanseQuiz->gameObject().SendMessage("popstart"); }

void CheckPointSystem::ShowControl() { HUD_PopupManager::InstanceHUD.get()->onShowHUD(); }
void CheckPointSystem::HideControl() { HUD_PopupManager::InstanceHUD.get()->onHideHUD(); }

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
bool CheckPointSystem::triggeredOnFoot() { return otherTrigger->tag() == "Player"; }
void CheckPointSystem::snapPosition() { triggeringObject().setPosition(gameObject().position()); }
void CheckPointSystem::snapRotation() { triggeringObject().setRotation(gameObject().rotation()); }

void CheckPointSystem::logRotated() {
    Log("rotated" + toText(triggeringObject().rotation()) + "   " + toText(gameObject().rotation()));
}

void CheckPointSystem::showActionButton() { ActionTriggerButton->gameObject().SetActive(true); }
void CheckPointSystem::hideActionButton() { ActionTriggerButton->gameObject().SetActive(false); }

HUD_PopupManager& CheckPointSystem::gameHud() { return *LM->gameManager->hudPopupManager; }
