#include "level/LevelManager.h"

#include <algorithm>

#include "actors/CutSceneManager.h"
#include "actors/DialogueManager.h"
#include "actors/LevelStartCutscene.h"
#include "frontend/levelmanager.h"
#include "level/AudioManager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/ObjectiveManager.h"
#include "platform/kits/MinimapKit.h"
#include "platform/view/Camera.h"

void LevelManager::describe(Describe<LevelManager>& d) {
    d.field("LevelName", &LevelManager::LevelName)
        .field("LevelNumber", &LevelManager::LevelNumber)
        .field("LevelDescription", &LevelManager::LevelDescription)
        .field("gameManager", &LevelManager::gameManager)
        .field("objectiveManager", &LevelManager::objectiveManager)
        .field("hudPopupManager", &LevelManager::hudPopupManager)
        .field("cutsceneManager", &LevelManager::cutsceneManager)
        .field("dialogueManager", &LevelManager::dialogueManager)
        .field("AudioManager", &LevelManager::AudioManager)
        .field("Player", &LevelManager::Player)
        .field("Playervehicle", &LevelManager::Playervehicle)
        .field("PlayerStartState", &LevelManager::PlayerStartState)
        .field("PlayerCurrentState", &LevelManager::PlayerCurrentState)
        .field("MovePlayerToTransform", &LevelManager::MovePlayerToTransform)
        .field("PlayerInitialPosition", &LevelManager::PlayerInitialPosition)
        .field("MoveVehicleToTransform", &LevelManager::MoveVehicleToTransform)
        .field("VehicleInitialPosition", &LevelManager::VehicleInitialPosition)
        .field("PlayerAnimator", &LevelManager::PlayerAnimator)
        .field("PlayerCamera", &LevelManager::PlayerCamera)
        .field("VehiclesCamera", &LevelManager::VehiclesCamera)
        .field("EventCamera", &LevelManager::EventCamera)
        .field("LevelStartCutsceneCamera", &LevelManager::LevelStartCutsceneCamera)
        .field("MotionCapturingCamera", &LevelManager::MotionCapturingCamera)
        .field("LevelStartCutSceneTime", &LevelManager::LevelStartCutSceneTime)
        .field("UseLevelStartCutscene", &LevelManager::UseLevelStartCutscene)
        .field("UseTimer", &LevelManager::UseTimer)
        .field("isTimeTrial", &LevelManager::isTimeTrial)
        .field("minute", &LevelManager::minute)
        .field("Seconds", &LevelManager::Seconds)
        .field("ObjectiveCount", &LevelManager::ObjectiveCount)
        .field("CurrentObjectiveCount", &LevelManager::CurrentObjectiveCount)
        .field("ObjectiveCompleted", &LevelManager::ObjectiveCompleted)
        .field("ObjectiveTimer", &LevelManager::ObjectiveTimer)
        .field("ObjectiveName", &LevelManager::ObjectiveName)
        .field("AllDescriptions", &LevelManager::AllDescriptions)
        .field("des", &LevelManager::des)
        .op("TaskCompleted", &LevelManager::TaskCompleted)
        .op("Failed", &LevelManager::Failed)
        .op("TaskFailed", &LevelManager::TaskFailed)
        .op("SetPlayerState", &LevelManager::SetPlayerState)
        .op("getPlayerState", &LevelManager::getPlayerState)
        .op("getLevelNumber", &LevelManager::getLevelNumber)
        .op("EndCutscene", &LevelManager::EndCutscene)
        .op("ResumeCheckPoint", &LevelManager::ResumeCheckPoint)
        .op("GetObjective", &LevelManager::GetObjective)
        .op("SetObjectiveList", &LevelManager::SetObjectiveList)
        .op("SetPlayerStartState", &LevelManager::SetPlayerStartState)
        .op("ResetTimer", &LevelManager::ResetTimer)
        .op("StartCutscene", &LevelManager::StartCutscene)
        .op("StartLevel", &LevelManager::StartLevel);
}

void LevelManager::start() {
    instanceLM.get() = this;
    if (!Player->activeSelf()) Player->SetActive(true);
    PlayerAnimator = Player->GetComponent<Animator>();
    LevelName = Scenes::activeName();
    LevelNumber = levelmanager::GetLevel();
    gameManager->levelManager = this;
    CurrentObjectiveCount = 0;
    ObjectiveCompleted = 0;
    ObjectiveCount = objectiveManager->getObjectivesCount();
    SetObjectiveList();
    SetPlayerStartState();
    GetObjective();
    if (UseLevelStartCutscene)
        crtn = StartSequence(StartCutscene(LevelStartCutSceneTime));
    else
        StartSequence(StartLevel());
    ResetTimer();
}

void LevelManager::SetObjectiveList() {
    AllDescriptions.assign(static_cast<size_t>(std::max(ObjectiveCount, 0)), std::string());
    for (int i = 0; i < ObjectiveCount; ++i) {
        AllDescriptions[static_cast<size_t>(i)] = objectiveManager->getObjectiveDescription(i);
        des.push_back(objectiveManager->getObjectiveDescription(i));
    }
    hudPopupManager->setObjectiveList(des, 0);
}

void LevelManager::SetPlayerStartState() {
    if (PlayerStartState == PlayerState::onRide) {
        // A riding start puts the vehicle, not the player, on the player's start pose.
        if (MovePlayerToTransform) {
            Playervehicle->setPosition(PlayerInitialPosition->position());
            Playervehicle->setRotation(PlayerInitialPosition->rotation());
        }
        // The enter-and-exit component on the player seats them; it reports the state back.
        const Data vehicle = Data::ofString(Playervehicle->path());
        Player->SendMessage("startSitIn", &vehicle);
        return;
    }
    if (MovePlayerToTransform)
        Player->setPositionAndRotation(PlayerInitialPosition->position(), PlayerInitialPosition->rotation());
    if (MoveVehicleToTransform)
        Playervehicle->setPositionAndRotation(VehicleInitialPosition->position(), VehicleInitialPosition->rotation());
    PlayerCurrentState = PlayerStartState;
    MinimapKit* minimap = hudPopupManager->Minimap->GetComponent<MinimapKit>();
    if (!minimap) throw MissingReference("LevelManager: the HUD's Minimap object has no MinimapKit");
    // The rig may still be switched off at the start; its camera counts all the same.
    minimap->playerCamera = PlayerCamera->GetComponentInChildren<Camera>(true);
    minimap->playerTransform = PlayerCamera.get();
}

void LevelManager::GetObjective() {
    ObjectiveName = objectiveManager->getObjectiveName(CurrentObjectiveCount);
    ObjectiveTimer = objectiveManager->getObjectiveTime(CurrentObjectiveCount);
    CurrentObjectiveCount += 1;
}

void LevelManager::TaskCompleted(const std::string& TaskName) {
    if (TaskName != ObjectiveName) return;
    ObjectiveCompleted += 1;
    if (ObjectiveCompleted == ObjectiveCount) {
        UseTimer = false;
        EventCamera->SetActive(true);
        gameManager->onSuccess();
        play(AudioManager->Win);
        return;
    }
    GetObjective();
    Dropdown& list = *hudPopupManager->ObjectiveList;
    list.setSelectedIndex(list.selectedIndex() + 1);
    play(AudioManager->TaskSound);
}

void LevelManager::update() {
    if (!UseTimer) return;
    ObjectiveTimer -= Time::deltaTime();
    splitTime(ObjectiveTimer, minute, Seconds);
    hudPopupManager->TimeText->text = countdownText(ObjectiveTimer);
    if (ObjectiveTimer <= 0) {
        UseTimer = false;
        TaskFailed(ObjectiveCompleted);
    }
}

void LevelManager::ResetTimer() {
    splitTime(ObjectiveTimer, minute, Seconds);
    hudPopupManager->TimeText->text = initialTimerText(ObjectiveTimer);
}

void LevelManager::splitTime(float secondsLeft, int& minutes, int& seconds) {
    // Truncation toward zero; the remainder keeps the dividend's sign.
    minutes = static_cast<int>(secondsLeft / 60) % 60;
    seconds = static_cast<int>(secondsLeft) % 60;
}

std::string LevelManager::countdownText(float secondsLeft) {
    int m = 0, s = 0;
    splitTime(secondsLeft, m, s);
    return std::string(m < 10 ? " 0" : " ") + std::to_string(m) + (s < 10 ? " : 0" : " : ") + std::to_string(s);
}

std::string LevelManager::initialTimerText(float secondsLeft) {
    int m = 0, s = 0;
    splitTime(secondsLeft, m, s);
    return std::to_string(m) + " : " + std::to_string(s);
}

void LevelManager::TaskFailed(int FailedTaskNumber) {
    CurrentObjectiveCount = FailedTaskNumber;
    gameManager->onFail();
}

void LevelManager::Failed() {
    UseTimer = false;
    TaskFailed(ObjectiveCompleted);
    play(AudioManager->Lose);
}

void LevelManager::play(const SoundClip& clip) { AudioManager->PlaySound(clip); }

TimedSequence LevelManager::StartCutscene(float time) {
    HUD_PopupManager& hud = *hudPopupManager;
    LevelStartCutscene* cutscene = LevelStartCutsceneCamera->GetComponent<LevelStartCutscene>();
    if (!cutscene) throw MissingReference("LevelManager: LevelStartCutsceneCamera has no LevelStartCutscene");
    if (cutscene->IsSkipAble) {
        hud.CutSceneSkip->gameObject().SetActive(true);
        hud.CutSceneSkip->AddListener(*this, [this] { EndCutscene(); });
    }
    Log("inCutscene");
    hud.onHideHUD();
    hud.StartOKButton->gameObject().SetActive(false);
    LevelStartCutsceneCamera->SetActive(true);
    co_await Wait(time);
    hudPopupManager->fader->FadeIn(1);
    co_await Wait(0.5);
    EndCutscene();
}

void LevelManager::EndCutscene() {
    play(AudioManager->Click);
    StopSequence(crtn);
    LevelStartCutsceneCamera->SetActive(false);
    HUD_PopupManager& hud = *hudPopupManager;
    hud.fader->FadeIn(1);
    StartSequence(StartLevel());
    hud.CutSceneSkip->gameObject().SetActive(false);
}

TimedSequence LevelManager::StartLevel() {
    co_await Wait(1);
    HUD_PopupManager& hud = *hudPopupManager;
    hud.fader->FadeOut(1);
    hud.LevelDescptionT->text = LevelDescription;
    hud.LevelDescptionT->gameObject().SetActive(true);
    hud.PopCanvas->setEnabled(true);
    co_await Wait(5);
    hudPopupManager->StartOKButton->gameObject().SetActive(true);
    hudPopupManager->LevelDescptionT->gameObject().SetActive(false);
}
