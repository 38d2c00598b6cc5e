/*
 * Switches the play scene's layers, buttons, popups and text lines on and off for the game flow
 * and the level. At start it publishes itself through InstanceHUD, so that code without a
 * reference can still hand it a fail reason, and hides the layers until the flow shows them.
 * Showing picks one of two control layers by asking the level manager, through the game manager on
 * the same object, whether the player rides; hiding never asks and covers both. The optional text
 * lines are checked for null before use, while the layers and buttons must be assigned.
 */
#include "level/HUD_PopupManager.h"

#include <algorithm>

#include "level/AudioManager.h"
#include "level/ControlObjectives.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/kits/MovementStick.h"
#include "platform/kits/TouchJoystick.h"
#include "platform/services/Device.h"

// ShowMessage is overloaded, so its entry needs the cast to choose a form: the one that only sets
// the text. HideMessage is also named as a string in the timed ShowMessage, so a rename has to
// reach that string too.
void HUD_PopupManager::describe(Describe<HUD_PopupManager>& d) {
    d.field("HUD", &HUD_PopupManager::HUD, "the main HUD layer")
        .field("VehicleCanvas", &HUD_PopupManager::VehicleCanvas, "the vehicle controls layer")
        .field("PlayerControls", &HUD_PopupManager::PlayerControls, "the on-foot controls layer: child 0 holds the joystick, child 1 of child 3 the stick")
        .field("Minimap", &HUD_PopupManager::Minimap, "the object that carries the minimap kit")
        .field("ScoreText", &HUD_PopupManager::ScoreText, "kept for the level designer; nothing writes it")
        .field("TimeText", &HUD_PopupManager::TimeText, "the countdown text; its parent is the timer panel")
        .field("SpecialMessage", &HUD_PopupManager::SpecialMessage, "the line that shows a passing message")
        .field("PauseButton", &HUD_PopupManager::PauseButton, "hidden and shown with the controls")
        .field("SitInCar", &HUD_PopupManager::SitInCar, "the get-in button")
        .field("GetOutOfCar", &HUD_PopupManager::GetOutOfCar, "the get-out button")
        .field("ActionButton", &HUD_PopupManager::ActionButton, "the checkpoints' action button")
        .field("PopCanvas", &HUD_PopupManager::PopCanvas, "the popup layer")
        .field("PausePopup", &HUD_PopupManager::PausePopup, "the pause popup")
        .field("LevelUpPopup", &HUD_PopupManager::LevelUpPopup, "the popup of a won level")
        .field("LevelFailPopup", &HUD_PopupManager::LevelFailPopup, "the popup of a lost level")
        .field("RateUsPopup", &HUD_PopupManager::RateUsPopup, "kept for the level designer; nothing shows it")
        .field("StartOKButton", &HUD_PopupManager::StartOKButton, "the start button that ends the level's opening")
        .field("LevelDescptionT", &HUD_PopupManager::LevelDescptionT, "the level description text of the opening")
        .field("faderTemplate", &HUD_PopupManager::faderTemplate, "the screen fader made when the scene holds none")
        .internal("fader", &HUD_PopupManager::fader, "the screen fader, found or made at start")
        .internal("AM", &HUD_PopupManager::AM, "an audio manager nothing sets or reads")
        .field("ObjectiveList", &HUD_PopupManager::ObjectiveList, "the objective dropdown: one option per objective, the current one selected")
        .internal("ml", &HUD_PopupManager::ml, "a list nothing sets or reads")
        .field("CutSceneSkip", &HUD_PopupManager::CutSceneSkip, "the cutscene skip button")
        .field("PopUpBath", &HUD_PopupManager::PopUpBath, "the bath items popup")
        .field("PopUpKitchenForDinner", &HUD_PopupManager::PopUpKitchenForDinner, "the dinner kitchen popup")
        .field("PopUpKitchenForMilk", &HUD_PopupManager::PopUpKitchenForMilk, "the milk kitchen popup")
        .field("PopUpShoping", &HUD_PopupManager::PopUpShoping, "the toy shop popup")
        .field("PopUpQuiz", &HUD_PopupManager::PopUpQuiz, "the shapes and colours quiz popup")
        .field("FailReasonText", &HUD_PopupManager::FailReasonText, "optional line of the fail popup that says why the level was lost")
        .field("TimeLeftText", &HUD_PopupManager::TimeLeftText, "optional line of the won popup with the time a time trial had left")
        .field("VideoSkipNote", &HUD_PopupManager::VideoSkipNote, "optional line of the fail popup: what its video skip gives, or why it gave nothing")
        .op("onHideHUD", &HUD_PopupManager::onHideHUD, "disables the HUD and both control layers")
        .op("onShowHUD", &HUD_PopupManager::onShowHUD, "enables the HUD and the control layer of the player's state")
        .op("onhideControl", &HUD_PopupManager::onhideControl, "hides the pause button and the controls, freezes and re-centres the stick")
        .op("onshowcontrol", &HUD_PopupManager::onshowcontrol, "gives the controls of the player's state back")
        .op("ShowMessage", static_cast<void (HUD_PopupManager::*)(const std::string&)>(&HUD_PopupManager::ShowMessage),
            "sets the message text without showing or hiding it")
        .op("HideMessage", &HUD_PopupManager::HideMessage, "deactivates the message line")
        .op("setFailReason", &HUD_PopupManager::setFailReason, "the fail popup's reason line, set by the path that fails the level");
}

// Uses only onHideHUD, which does not ask for the player's state, so this can run before the level
// manager has started.
void HUD_PopupManager::start() {
    InstanceHUD.get() = this;
    onHideHUD();
    fader = SquaredFader::findOrCreate(faderTemplate);
    fader->FadeOut(1);
}

// Turns off both control layers whichever is in use, so it works in either player state. The popup
// layer is left alone: GameManager::OnPause enables it just before this call and needs it to stay
// on.
void HUD_PopupManager::onHideHUD() {
    HUD->setEnabled(false);
    VehicleCanvas->setEnabled(false);
    PlayerControls->setEnabled(false);
}

// Enables one control layer but does not disable the other. If the player's state may have changed
// since the last show, onHideHUD has to come first, or both layers end up on.
void HUD_PopupManager::onShowHUD() {
    HUD->setEnabled(true);
    if (playerRides())
        VehicleCanvas->setEnabled(true);
    else
        PlayerControls->setEnabled(true);
}

// Takes the controls away on foot or riding alike, without reading the state. The HUD layer itself
// stays enabled, unlike in onHideHUD.
void HUD_PopupManager::onhideControl() {
    PauseButton->gameObject().SetActive(false);
    PlayerControls->setEnabled(false);
    MovementStick& stick = movementStick();
    // The frozen flag and the joystick's enabled state are separate from the layer switches, so
    // onShowHUD alone does not restore them; the on-foot part of onshowcontrol does.
    stick.frozen = true;
    stick.recentre();
    touchJoystick().setEnabled(false);
    PlayerControls->setEnabled(false);
    VehicleCanvas->setEnabled(false);
    Device::SetTouchesAsMouse(true);
}

void HUD_PopupManager::onshowcontrol() {
    if (playerRides()) {
        VehicleCanvas->setEnabled(true);
        return;
    }
    PauseButton->gameObject().SetActive(true);
    PlayerControls->setEnabled(true);
    Device::SetTouchesAsMouse(true);
    movementStick().frozen = false;
    touchJoystick().setEnabled(true);
    // The layer's enabled flag and its object's active state are two switches. onhideControl
    // changes only the first, so this line covers an object that was deactivated elsewhere.
    PlayerControls->gameObject().SetActive(true);
}

void HUD_PopupManager::setObjectiveList(const std::vector<std::string>& l, int Val) {
    ObjectiveList->ClearOptions();
    ObjectiveList->AddOptions(l);
    // Comes last because the index refers to the new options. Val is not checked against the size
    // of l here; the level manager passes 0 for its first objective.
    ObjectiveList->setSelectedIndex(Val);
}

// Each call schedules its own hide. With 5 s messages at time 0 and time 3, the first hide falls
// at time 5, only 2 s into the second message.
void HUD_PopupManager::ShowMessage(const std::string& Message, float time) {
    SpecialMessage->text = Message;
    SpecialMessage->gameObject().SetActive(true);
    Invoke("HideMessage", time);
}

// On a hidden line the text waits unseen until the line is activated; on a visible one it replaces
// the words without extending their time.
void HUD_PopupManager::ShowMessage(const std::string& Message) { SpecialMessage->text = Message; }

void HUD_PopupManager::HideMessage() { SpecialMessage->gameObject().SetActive(false); }

// The player state lives with the level manager, reached through the game manager beside us.
bool HUD_PopupManager::playerRides() {
    GameManager* game = GetComponent<GameManager>();
    if (!game) throw MissingReference("HUD_PopupManager on " + gameObject().path() + ": no GameManager on the same object");
    // LevelManager::start fills in levelManager, so anything that asks for the state has to run
    // after that.
    return game->levelManager->getPlayerState() == PlayerState::onRide;
}

// Finds the stick by position in the hierarchy, so reordering the children in the scene breaks it.
// Indices count from 0, the message from 1: child(3) is the fourth child. A null at any step ends
// in the same exception.
MovementStick& HUD_PopupManager::movementStick() {
    SceneObject* group = PlayerControls->gameObject().child(3);
    SceneObject* holder = group ? group->child(1) : nullptr;
    MovementStick* stick = holder ? holder->GetComponent<MovementStick>() : nullptr;
    if (!stick)
        throw MissingReference("HUD_PopupManager: PlayerControls needs a MovementStick on the second child of its fourth child");
    return *stick;
}

// Like movementStick, this depends on child order and turns a missing child or component into one
// exception that names the expected layout.
TouchJoystick& HUD_PopupManager::touchJoystick() {
    SceneObject* holder = PlayerControls->gameObject().child(0);
    TouchJoystick* joystick = holder ? holder->GetComponent<TouchJoystick>() : nullptr;
    if (!joystick) throw MissingReference("HUD_PopupManager: PlayerControls needs a TouchJoystick on its first child");
    return *joystick;
}

// Only stores the text; GameManager::failed opens the popup 2 s after the loss. Without a
// FailReasonText the reason is dropped.
void HUD_PopupManager::setFailReason(const std::string& reason) {
    if (Text* t = FailReasonText.get()) t->text = reason;
}

void HUD_PopupManager::failBecause(const std::string& reason) {
    if (HUD_PopupManager* hud = InstanceHUD->get()) hud->setFailReason(reason);
}

// Drops the fraction and raises negative times to 0. For example, 125.9 becomes 125, then m = 2
// and s = 5, giving "Time left: 2:05". Minutes do not wrap at an hour: 3725 reads 62:05.
void HUD_PopupManager::showTimeLeft(bool timed, float secondsLeft) {
    Text* t = TimeLeftText.get();
    if (!t) return;
    t->gameObject().SetActive(timed);
    const int whole = std::max(0, static_cast<int>(secondsLeft));
    const int m = whole / 60, s = whole % 60;
    t->text = "Time left: " + std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

// GameManager::onVideoSkip writes here whether or not a video could be shown; without the optional
// line, both notes are dropped.
void HUD_PopupManager::setVideoSkipNote(const std::string& note) {
    if (Text* t = VideoSkipNote.get()) t->text = note;
}

// GameManager::endLevel calls this once, before the end sequence starts. The won and lost popups
// are not in the list because that sequence opens one of them later, and it also enables the popup
// layer itself.
void HUD_PopupManager::closeLevelPanels() {
    for (Ref<SceneObject>* panel : {&PopUpBath, &PopUpKitchenForDinner, &PopUpKitchenForMilk, &PopUpShoping, &PopUpQuiz, &PausePopup})
        if (SceneObject* p = panel->get()) p->SetActive(false);
    // The objective popup has no reference of its own here, so it is looked up under the popup
    // layer's object; finding none is fine.
    if (auto* objectives = PopCanvas->gameObject().GetComponentInChildren<ControlObjectives>()) objectives->closeObjectivePopUp();
}
