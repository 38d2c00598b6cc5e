#include "level/GameManager.h"

#include <utility>

#include "frontend/levelmanager.h"
#include "level/AudioManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "level/ShowAdBreak.h"
#include "platform/services/AdService.h"
#include "platform/services/DeveloperOptions.h"
#include "platform/services/Device.h"
#include "platform/services/Settings.h"

void GameManager::describe(Describe<GameManager>& d) {
    d.field("hudPopupManager", &GameManager::hudPopupManager, "the HUD: layers, popups and buttons")
        .field("AudioManager", &GameManager::AudioManager, "the sound cues")
        .internal("levelManager", &GameManager::levelManager, "the level being played; its level manager sets it when it starts")
        .op("StartOK", &GameManager::StartOK, "the start button: ad break, HUD on, the countdown of a time trial starts")
        .op("OnPause", &GameManager::OnPause, "the pause button: ad break, pause popup, the countdown stops")
        .op("OnResume", &GameManager::OnResume, "ad break, the pause popup goes, a time trial's countdown runs again")
        .op("onSuccess", &GameManager::onSuccess, "the level is won: ad break, next level unlocked, level-up popup 2 s later")
        .op("onFail", &GameManager::onFail, "the level is lost: ad break, fail popup 2 s later, then play freezes")
        .op("onReload", &GameManager::onReload, "ad break, then the level's scene again")
        .op("onHome", &GameManager::onHome, "ad break, then the main menu")
        .op("onHomeSuccess", &GameManager::onHomeSuccess, "the main menu, without an ad break")
        .op("onNextLevel", &GameManager::onNextLevel, "selects the next level and opens the level select")
        .op("onVideoSkip", &GameManager::onVideoSkip, "shows a rewarded video; watched to its end, it unlocks the next level and opens the level select")
        .op("onRateUs", &GameManager::onRateUs, "opens the game's store page")
        .op("OnRateUsLater", &GameManager::OnRateUsLater, "only the click cue")
        .op("onHideObjective", &GameManager::onHideObjective, "closes the popup layer and collapses the objective dropdown")
        .op("ggggg", &GameManager::ggggg, "what a watched skip video gives: the next level unlocked and selected, the level select")
        .op("Success", &GameManager::Success, "the success sequence that onSuccess starts")
        .op("failed", &GameManager::failed, "the failure sequence that onFail starts");
}

void GameManager::start() {
    // A skip video that was never watched to its end earns nothing in a later scene.
    skipVideoFor.get() = 0;
    Time::setTimeScale(1);
    Device::SetOrientation(ScreenOrientation::LandscapeLeft);
    for (int placement = 0; placement <= 4; ++placement) AdService::loadRewarded(placement);
}

void GameManager::lateUpdate() {
    if (!Developer::DebugKeys()) return;
    if (Input::GetActionUp(Action::DebugFail)) {
        onFail();
        return;
    }
    if (Input::GetActionUp(Action::DebugWin)) onSuccess();
}

void GameManager::click() { AudioManager->PlaySound(AudioManager->Click); }

void GameManager::StartOK() {
    ShowAdBreak(0);
    HUD_PopupManager& hud = *hudPopupManager;
    hud.StartOKButton->gameObject().SetActive(false);
    hud.PopCanvas->setEnabled(false);
    // The vehicle layer's object must be up before onShowHUD enables the layer.
    if (levelManager->getPlayerState() == PlayerState::onRide) hud.VehicleCanvas->gameObject().SetActive(true);
    hud.onShowHUD();
    click();
    if (levelManager->isTimeTrial) {
        levelManager->UseTimer = true;
        return;
    }
    // The panel is found as the parent of TimeText's object, so moving the text in the hierarchy
    // changes what gets hidden here. This part is reached only without a time trial.
    SceneObject* timerPanel = hud.TimeText->gameObject().parent();
    if (!timerPanel) throw MissingReference("GameManager: the HUD's TimeText needs a timer panel as its parent");
    timerPanel->SetActive(false);
}

void GameManager::OnPause() {
    if (ended_) return;
    ShowAdBreak(1);
    HUD_PopupManager& hud = *hudPopupManager;
    hud.PopCanvas->setEnabled(true);
    hud.onHideHUD();
    hud.PausePopup->SetActive(true);
    AudioManager->PlaySound(AudioManager->popUpSound);
    // The world keeps moving behind the popup; only the countdown stops.
    levelManager->UseTimer = false;
    paused_ = true;
}

void GameManager::OnResume() {
    if (ended_) return;
    ShowAdBreak(2);
    click();
    HUD_PopupManager& hud = *hudPopupManager;
    hud.PopCanvas->setEnabled(false);
    hud.onShowHUD();
    hud.PausePopup->SetActive(false);
    paused_ = false;
    if (levelManager->isTimeTrial) levelManager->UseTimer = true;
}

void GameManager::onSuccess() {
    if (!endLevel()) return;
    ShowAdBreak(3);
    StartSequence(Success());
}

void GameManager::onFail() {
    if (!endLevel()) return;
    ShowAdBreak(4);
    StartSequence(failed());
}

// A won level cannot then fail, nor a lost one be won: one end popup, with nothing open under
// it that still takes input, and the countdown stopped.
bool GameManager::endLevel() {
    if (ended_) return false;
    ended_ = true;
    if (LevelManager* level = levelManager.get()) level->UseTimer = false;
    hudPopupManager->closeLevelPanels();
    return true;
}

TimedSequence GameManager::Success() {
    hudPopupManager->onHideHUD();
    // Unlocked before the wait, so leaving during the two seconds does not lose the progress.
    // Winning level 3 stores 4, unless a higher level is already unlocked.
    levelmanager::UpdateLevel(levelManager->getLevelNumber() + 1);
    co_await Wait(2);
    // Filled in before the popup is activated, so it appears with its time already set.
    hudPopupManager->showTimeLeft(levelManager->isTimeTrial, levelManager->ObjectiveTimer);
    hudPopupManager->LevelUpPopup->SetActive(true);
    hudPopupManager->PopCanvas->setEnabled(true);
}

TimedSequence GameManager::failed() {
    hudPopupManager->onHideHUD();
    co_await Wait(2);
    hudPopupManager->LevelFailPopup->SetActive(true);
    hudPopupManager->PopCanvas->setEnabled(true);
    // Frozen, not stopped: the popup's buttons keep working.
    Time::setTimeScale(Time::kFrozenTimeScale);
}

void GameManager::onReload() {
    ShowAdBreak(4);
    click();
    Scenes::Load(levelManager->LevelName);
}

void GameManager::onHome() {
    ShowAdBreak(1);
    click();
    Scenes::Load("Menu");
}

void GameManager::onHomeSuccess() {
    click();
    Scenes::Load("Menu");
}

// The loading screen that setLevel may ask for is overruled by the later request.
void GameManager::onNextLevel() {
    click();
    // setLevel ignores a number above the unlocked level. After a win of level 3, Success has
    // already unlocked 4, so 4 is accepted and stored.
    levelmanager::setLevel(levelManager->getLevelNumber() + 1);
    Scenes::Load("levelselecion");
}

// With no video to show, the flow's break is an interstitial, which earns nothing: the popup
// says so rather than leave the player waiting for a skip.
void GameManager::onVideoSkip() {
    click();
    const int level = levelManager->getLevelNumber();
    if (!ShowVideoSkipAdBreak()) {
        hudPopupManager->setVideoSkipNote("No video just now, so nothing was skipped.");
        return;
    }
    skipVideoFor.get() = level;
    AdService::subscribeRewardedCompleted([] { skipVideoWatched(); });
    hudPopupManager->setVideoSkipNote("Watch the video to the end to skip this level.");
}

// Every subscription made by a press hears every completed video; only the first after the
// skip video was shown acts.
void GameManager::skipVideoWatched() {
    const int level = std::exchange(skipVideoFor.get(), 0);
    if (level > 0) skipToNextLevel(level);
}

void GameManager::ggggg() { skipToNextLevel(levelManager->getLevelNumber()); }

// The loading screen that setLevel asks for is overruled by the later request.
void GameManager::skipToNextLevel(int levelNumber) {
    levelmanager::UpdateLevel(levelNumber + 1);
    levelmanager::setLevel(levelNumber + 1);
    Scenes::Load("levelselecion");
}

void GameManager::onRateUs() {
    click();
    Device::OpenLink(Settings::StorePageLink);
}

void GameManager::OnRateUsLater() { click(); }

void GameManager::onHideObjective() {
    // Disabling the layer hides its popups without deactivating them, so those still active show
    // again when it is next enabled.
    hudPopupManager->PopCanvas->setEnabled(false);
    hudPopupManager->ObjectiveList->Hide();
}
