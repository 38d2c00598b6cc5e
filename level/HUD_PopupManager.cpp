#include "level/HUD_PopupManager.h"

#include "level/AudioManager.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/kits/MovementStick.h"
#include "platform/kits/TouchJoystick.h"
#include "platform/services/Device.h"

void HUD_PopupManager::describe(Describe<HUD_PopupManager>& d) {
    d.field("HUD", &HUD_PopupManager::HUD)
        .field("VehicleCanvas", &HUD_PopupManager::VehicleCanvas)
        .field("PlayerControls", &HUD_PopupManager::PlayerControls)
        .field("Minimap", &HUD_PopupManager::Minimap)
        .field("ScoreText", &HUD_PopupManager::ScoreText)
        .field("TimeText", &HUD_PopupManager::TimeText)
        .field("SpecialMessage", &HUD_PopupManager::SpecialMessage)
        .field("PauseButton", &HUD_PopupManager::PauseButton)
        .field("SitInCar", &HUD_PopupManager::SitInCar)
        .field("GetOutOfCar", &HUD_PopupManager::GetOutOfCar)
        .field("ActionButton", &HUD_PopupManager::ActionButton)
        .field("PopCanvas", &HUD_PopupManager::PopCanvas)
        .field("PausePopup", &HUD_PopupManager::PausePopup)
        .field("LevelUpPopup", &HUD_PopupManager::LevelUpPopup)
        .field("LevelFailPopup", &HUD_PopupManager::LevelFailPopup)
        .field("RateUsPopup", &HUD_PopupManager::RateUsPopup)
        .field("StartOKButton", &HUD_PopupManager::StartOKButton)
        .field("LevelDescptionT", &HUD_PopupManager::LevelDescptionT)
        .field("faderTemplate", &HUD_PopupManager::faderTemplate)
        .field("AM", &HUD_PopupManager::AM)
        .field("ObjectiveList", &HUD_PopupManager::ObjectiveList)
        .field("ml", &HUD_PopupManager::ml)
        .field("CutSceneSkip", &HUD_PopupManager::CutSceneSkip)
        .field("PopUpBath", &HUD_PopupManager::PopUpBath)
        .field("PopUpKitchenForDinner", &HUD_PopupManager::PopUpKitchenForDinner)
        .field("PopUpKitchenForMilk", &HUD_PopupManager::PopUpKitchenForMilk)
        .field("PopUpShoping", &HUD_PopupManager::PopUpShoping)
        .field("PopUpQuiz", &HUD_PopupManager::PopUpQuiz)
        .op("onHideHUD", &HUD_PopupManager::onHideHUD)
        .op("onShowHUD", &HUD_PopupManager::onShowHUD)
        .op("onhideControl", &HUD_PopupManager::onhideControl)
        .op("onshowcontrol", &HUD_PopupManager::onshowcontrol)
        .op("ShowMessage", static_cast<void (HUD_PopupManager::*)(const std::string&)>(&HUD_PopupManager::ShowMessage))
        .op("HideMessage", &HUD_PopupManager::HideMessage);
}

void HUD_PopupManager::start() {
    InstanceHUD.get() = this;
    onHideHUD();
    fader = SquaredFader::findOrCreate(faderTemplate);
    fader->FadeOut(1);
}

void HUD_PopupManager::onHideHUD() {
    HUD->setEnabled(false);
    VehicleCanvas->setEnabled(false);
    PlayerControls->setEnabled(false);
}

void HUD_PopupManager::onShowHUD() {
    HUD->setEnabled(true);
    if (playerRides())
        VehicleCanvas->setEnabled(true);
    else
        PlayerControls->setEnabled(true);
}

void HUD_PopupManager::onhideControl() {
    PauseButton->gameObject().SetActive(false);
    PlayerControls->setEnabled(false);
    MovementStick& stick = movementStick();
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
    PlayerControls->gameObject().SetActive(true);
}

void HUD_PopupManager::setObjectiveList(const std::vector<std::string>& l, int Val) {
    ObjectiveList->ClearOptions();
    ObjectiveList->AddOptions(l);
    ObjectiveList->setSelectedIndex(Val);
}

void HUD_PopupManager::ShowMessage(const std::string& Message, float time) {
    SpecialMessage->text = Message;
    SpecialMessage->gameObject().SetActive(true);
    Invoke("HideMessage", time);
}

void HUD_PopupManager::ShowMessage(const std::string& Message) { SpecialMessage->text = Message; }

void HUD_PopupManager::HideMessage() { SpecialMessage->gameObject().SetActive(false); }

// The player state lives with the level manager, reached through the game manager beside us.
bool HUD_PopupManager::playerRides() {
    GameManager* game = GetComponent<GameManager>();
    if (!game) throw MissingReference("HUD_PopupManager on " + gameObject().path() + ": no GameManager on the same object");
    return game->levelManager->getPlayerState() == PlayerState::onRide;
}

MovementStick& HUD_PopupManager::movementStick() {
    SceneObject* group = PlayerControls->gameObject().child(3);
    SceneObject* holder = group ? group->child(1) : nullptr;
    MovementStick* stick = holder ? holder->GetComponent<MovementStick>() : nullptr;
    if (!stick)
        throw MissingReference("HUD_PopupManager: PlayerControls needs a MovementStick on the second child of its fourth child");
    return *stick;
}

TouchJoystick& HUD_PopupManager::touchJoystick() {
    SceneObject* holder = PlayerControls->gameObject().child(0);
    TouchJoystick* joystick = holder ? holder->GetComponent<TouchJoystick>() : nullptr;
    if (!joystick) throw MissingReference("HUD_PopupManager: PlayerControls needs a TouchJoystick on its first child");
    return *joystick;
}
