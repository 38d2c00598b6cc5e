/*
 * Runs one level from its opening to its win or loss. At start it reads the level number, lists
 * the objectives, places the player and fetches the first objective, then plays an optional
 * cutscene followed by the description and the start button. The countdown runs only while
 * UseTimer is set, which the game manager does on start and resume of a time trial. Completion
 * reports are matched by name and move to the next objective until the count is reached; that win,
 * a timeout or a failure trigger goes to the game manager, which keeps the flag that the level has
 * ended.
 */
#include "level/LevelManager.h"

#include <algorithm>

#include "level/CutSceneManager.h"
#include "level/DialogueManager.h"
#include "level/LevelStartCutscene.h"
#include "frontend/levelmanager.h"
#include "level/AudioManager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/ObjectiveManager.h"
#include "platform/services/PlayerSettings.h"
#include "platform/view/MinimapKit.h"
#include "platform/services/Device.h"
#include "platform/view/Camera.h"

void LevelManager::describe(Describe<LevelManager>& d) {
    d.state("LevelName", &LevelManager::LevelName, "the scene to reload for a restart, recorded at start")
        .state("LevelNumber", &LevelManager::LevelNumber, "the selected level, read from the progress at start")
        .field("LevelDescription", &LevelManager::LevelDescription, "shown on the HUD before the start button")
        .field("gameManager", &LevelManager::gameManager, "the play scene's game manager: it hears the win and the loss")
        .field("objectiveManager", &LevelManager::objectiveManager, "the level's objective list")
        .field("hudPopupManager", &LevelManager::hudPopupManager, "the HUD: texts, buttons, dropdown and fader")
        .field("cutsceneManager", &LevelManager::cutsceneManager, "kept for the level designer; nothing reads it")
        .field("dialogueManager", &LevelManager::dialogueManager, "kept for the level designer; nothing reads it")
        .field("AudioManager", &LevelManager::AudioManager, "the sound cues")
        .field("Player", &LevelManager::Player, "the player character, activated at start")
        .field("Playervehicle", &LevelManager::Playervehicle, "the player's car")
        .field("PlayerStartState", &LevelManager::PlayerStartState, "whether the level starts on foot or in the car")
        .state("PlayerCurrentState", &LevelManager::PlayerCurrentState, "on foot or riding, as the car's enter and exit report it")
        .field("MovePlayerToTransform", &LevelManager::MovePlayerToTransform, "place the player (or, riding, the car) at PlayerInitialPosition")
        .field("PlayerInitialPosition", &LevelManager::PlayerInitialPosition, "start position and rotation")
        .field("MoveVehicleToTransform", &LevelManager::MoveVehicleToTransform, "on an on-foot start, also place the car at VehicleInitialPosition")
        .field("VehicleInitialPosition", &LevelManager::VehicleInitialPosition, "the car's start position and rotation")
        .internal("PlayerAnimator", &LevelManager::PlayerAnimator, "the animation controller on Player, found at start")
        .field("PlayerCamera", &LevelManager::PlayerCamera, "the on-foot camera rig; the minimap follows it on foot")
        .field("VehiclesCamera", &LevelManager::VehiclesCamera, "the car's camera rig; the minimap follows it while riding")
        .field("EventCamera", &LevelManager::EventCamera, "the success camera, activated with the win")
        .field("LevelStartCutsceneCamera", &LevelManager::LevelStartCutsceneCamera, "the cutscene camera, active while the opening cutscene plays")
        .field("MotionCapturingCamera", &LevelManager::MotionCapturingCamera, "kept for the level designer; nothing reads it")
        .field("LevelStartCutSceneTime", &LevelManager::LevelStartCutSceneTime, "seconds the opening cutscene plays before it fades out")
        .field("UseLevelStartCutscene", &LevelManager::UseLevelStartCutscene, "play the cutscene before the description")
        .state("UseTimer", &LevelManager::UseTimer, "the countdown runs while set; the start button sets it on a time trial")
        .field("isTimeTrial", &LevelManager::isTimeTrial, "the level has a countdown")
        .state("minute", &LevelManager::minute, "minutes of the last timer text")
        .state("Seconds", &LevelManager::Seconds, "seconds of the last timer text")
        .state("ObjectiveCount", &LevelManager::ObjectiveCount, "number of objectives, counted at start")
        .state("CurrentObjectiveCount", &LevelManager::CurrentObjectiveCount, "index of the next objective to fetch; after a loss, the objectives done")
        .state("ObjectiveCompleted", &LevelManager::ObjectiveCompleted, "objectives completed so far")
        .state("ObjectiveTimer", &LevelManager::ObjectiveTimer, "seconds left for the current objective")
        .state("ObjectiveName", &LevelManager::ObjectiveName, "the current objective; completion reports are compared with it")
        .state("AllDescriptions", &LevelManager::AllDescriptions, "the objective descriptions in list order, gathered at start")
        .state("des", &LevelManager::des, "the same descriptions, handed to the HUD's dropdown")
        .op("TaskCompleted", &LevelManager::TaskCompleted, "reports a done objective by name; another name than the current one is ignored")
        .op("Failed", &LevelManager::Failed, "a failure trigger loses the level, with the Lose cue")
        .op("TaskFailed", &LevelManager::TaskFailed, "loses the level with this many objectives done")
        .op("SetPlayerState", &LevelManager::SetPlayerState, "records the player on foot or riding")
        .op("getPlayerState", &LevelManager::getPlayerState, "the player's state; as a binding it changes nothing")
        .op("getLevelNumber", &LevelManager::getLevelNumber, "the level number; as a binding it changes nothing")
        .op("EndCutscene", &LevelManager::EndCutscene, "ends the opening cutscene (the skip button) and starts the intro")
        .op("ResumeCheckPoint", &LevelManager::ResumeCheckPoint, "does nothing")
        .op("GetObjective", &LevelManager::GetObjective, "fetches the next objective's name and time budget")
        .op("SetObjectiveList", &LevelManager::SetObjectiveList, "gathers the descriptions and hands them to the HUD's dropdown")
        .op("SetPlayerStartState", &LevelManager::SetPlayerStartState, "places the player on foot or seats them in the car")
        .op("ResetTimer", &LevelManager::ResetTimer, "writes the first timer text for the current time budget")
        .op("StartCutscene", &LevelManager::StartCutscene, "plays the opening cutscene for these seconds, then ends it")
        .op("StartLevel", &LevelManager::StartLevel, "shows the description, then the start button");
}

// The order matters: the objective count sizes the description list, the zeroed index selects the
// first objective, and the timer text needs the budget that GetObjective fetches.
void LevelManager::start() {
    instanceLM.get() = this;
    if (!Player->activeSelf()) Player->SetActive(true);
    PlayerAnimator = Player->GetComponent<Animator>();
    LevelName = Scenes::activeName();
    LevelNumber = levelmanager::GetLevel();
    // The game manager and the HUD reach the player's state and level number through this link, so
    // it is set before the player is placed and before any opening sequence runs.
    gameManager->levelManager = this;
    CurrentObjectiveCount = 0;
    ObjectiveCompleted = 0;
    ObjectiveCount = objectiveManager->getObjectivesCount();
    SetObjectiveList();
    SetPlayerStartState();
    GetObjective();
    // The cutscene's handle is kept in crtn so that EndCutscene can stop it; StartLevel is never
    // stopped from here, so its handle is not kept.
    if (UseLevelStartCutscene)
        crtn = StartSequence(StartCutscene(LevelStartCutSceneTime));
    else
        StartSequence(StartLevel());
    ResetTimer();
}

// Needs ObjectiveCount to be set. A count of zero or less gives an empty list, since the size is
// clamped to 0 and the loop does not run. AllDescriptions is later indexed by completed objective
// for the toast, while des supplies the dropdown.
void LevelManager::SetObjectiveList() {
    AllDescriptions.assign(static_cast<size_t>(std::max(ObjectiveCount, 0)), std::string());
    for (int i = 0; i < ObjectiveCount; ++i) {
        AllDescriptions[static_cast<size_t>(i)] = objectiveManager->getObjectiveDescription(i);
        des.push_back(objectiveManager->getObjectiveDescription(i));
    }
    hudPopupManager->setObjectiveList(des, 0);
}

// The two branches differ in who records the state. Riding sends a message and returns before the
// minimap setup, and it ignores MoveVehicleToTransform; on foot, the state and the minimap are set
// here.
void LevelManager::SetPlayerStartState() {
    if (PlayerStartState == PlayerState::onRide) {
        // A riding start puts the vehicle, not the player, on the player's start pose.
        if (MovePlayerToTransform) {
            Playervehicle->setPosition(PlayerInitialPosition->position());
            Playervehicle->setRotation(PlayerInitialPosition->rotation());
        }
        // The enter-and-exit component on the player seats them; it reports the state back.
        const Data vehicle = Data::ofString(Playervehicle->path());
        // The message carries the address of a local, so a receiver may use it only during the
        // call and must copy what it wants to keep.
        Player->SendMessage("startSitIn", &vehicle);
        return;
    }
    // On foot the two move flags are independent: either the player, the car, both or neither can
    // be placed.
    if (MovePlayerToTransform)
        Player->setPositionAndRotation(PlayerInitialPosition->position(), PlayerInitialPosition->rotation());
    if (MoveVehicleToTransform)
        Playervehicle->setPositionAndRotation(VehicleInitialPosition->position(), VehicleInitialPosition->rotation());
    // Written directly, because this branch sends no message whose receiver could report the
    // state.
    PlayerCurrentState = PlayerStartState;
    MinimapKit* minimap = hudPopupManager->Minimap->GetComponent<MinimapKit>();
    if (!minimap) throw MissingReference("LevelManager: the HUD's Minimap object has no MinimapKit");
    // The rig may still be switched off at the start; its camera counts all the same.
    minimap->playerCamera = PlayerCamera->GetComponentInChildren<Camera>(true);
    minimap->playerTransform = PlayerCamera.get();
}

// Fetches first and increments afterwards, so the index runs one ahead of the current objective:
// after start, objective 0 is current and CurrentObjectiveCount is 1.
void LevelManager::GetObjective() {
    ObjectiveName = objectiveManager->getObjectiveName(CurrentObjectiveCount);
    // Replaces the old time rather than adding to it, so seconds left over from one objective are
    // not carried to the next. The listed time first passes through the player's reading
    // preference.
    ObjectiveTimer = Preferences::Get().reading.countdown(objectiveManager->getObjectiveTime(CurrentObjectiveCount));
    CurrentObjectiveCount += 1;
}

// A level that has ended counts nothing more: a late report (a car left after the clock ran
// out) neither wins a lost level nor plays its cues.
bool LevelManager::levelOver() { return gameManager->levelEnded(); }

void LevelManager::TaskCompleted(const std::string& TaskName) {
    // Once the next objective is fetched, a repeated report of the previous one no longer matches,
    // unless both share a name. After the last objective the name stays the same, and levelOver
    // turns repeats away.
    if (TaskName != ObjectiveName || levelOver()) return;
    ObjectiveCompleted += 1;
    // The last objective returns before GetObjective, so no index past the list is fetched and
    // ObjectiveTimer keeps the time left, which the won popup shows. With three objectives, the
    // third report takes this path.
    if (ObjectiveCompleted == ObjectiveCount) {
        UseTimer = false;
        EventCamera->SetActive(true);
        gameManager->onSuccess();
        play(AudioManager->Win);
        return;
    }
    // Also refills ObjectiveTimer, so a running time trial goes on with the next objective's
    // budget.
    GetObjective();
    Dropdown& list = *hudPopupManager->ObjectiveList;
    list.setSelectedIndex(list.selectedIndex() + 1);
    play(AudioManager->TaskSound);
    // ObjectiveCompleted has already been raised, so the first completion gives index 0. If the
    // index is outside the descriptions, the toast uses the reported name instead.
    const size_t done = static_cast<size_t>(ObjectiveCompleted - 1);
    Device::ShowToast("Done: " + (done < AllDescriptions.size() ? AllDescriptions[done] : TaskName));
}

// Pausing the countdown means clearing UseTimer, as GameManager::OnPause does; ObjectiveTimer then
// keeps its value until the flag is set again.
void LevelManager::update() {
    if (!UseTimer) return;
    ObjectiveTimer -= Time::deltaTime();
    splitTime(ObjectiveTimer, minute, Seconds);
    hudPopupManager->TimeText->text = countdownText(ObjectiveTimer);
    // A frame rarely lands exactly on zero, so the test includes negative values. Clearing
    // UseTimer keeps the next frame from reporting the loss again, and the reason is stored before
    // the loss is reported.
    if (ObjectiveTimer <= 0) {
        UseTimer = false;
        hudPopupManager->setFailReason("Time is up!");
        TaskFailed(ObjectiveCompleted);
    }
}

// Writes the text only and leaves ObjectiveTimer as it is. The first counted frame of a time trial
// replaces this text with the padded form from countdownText.
void LevelManager::ResetTimer() {
    splitTime(ObjectiveTimer, minute, Seconds);
    hudPopupManager->TimeText->text = initialTimerText(ObjectiveTimer);
}

// Both parts stay below 60, so whole hours disappear: 125.9 gives 2 and 5, and 3725 also gives 2
// and 5, because 62 minutes wrap to 2.
void LevelManager::splitTime(float secondsLeft, int& minutes, int& seconds) {
    // Truncation toward zero; the remainder keeps the dividend's sign.
    minutes = static_cast<int>(secondsLeft / 60) % 60;
    seconds = static_cast<int>(secondsLeft) % 60;
}

// Pads both parts to two digits behind a leading space: 65.4 splits into 1 and 5 and reads " 01 :
// 05".
std::string LevelManager::countdownText(float secondsLeft) {
    int m = 0, s = 0;
    splitTime(secondsLeft, m, s);
    return std::string(m < 10 ? " 0" : " ") + std::to_string(m) + (s < 10 ? " : 0" : " : ") + std::to_string(s);
}

// Uses the same split without padding, so 65 reads "1 : 5".
std::string LevelManager::initialTimerText(float secondsLeft) {
    int m = 0, s = 0;
    splitTime(secondsLeft, m, s);
    return std::to_string(m) + " : " + std::to_string(s);
}

// Changes the meaning of CurrentObjectiveCount from the next index to fetch to the number of
// objectives done. The game manager ignores the report if the level has already ended.
void LevelManager::TaskFailed(int FailedTaskNumber) {
    CurrentObjectiveCount = FailedTaskNumber;
    gameManager->onFail();
}

void LevelManager::Failed() {
    // Checked before anything is written, so a late trigger cannot replace the stored fail reason
    // or play the Lose cue over a decided level.
    if (levelOver()) return;
    UseTimer = false;
    hudPopupManager->setFailReason("Someone else got there first!");
    TaskFailed(ObjectiveCompleted);
    play(AudioManager->Lose);
}

void LevelManager::play(const SoundClip& clip) { AudioManager->PlaySound(clip); }

// Plays the cutscene and then ends it through EndCutscene, the same route the skip button takes.
// The start button is hidden meanwhile and comes back in StartLevel.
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
    // This runs inside the very sequence that EndCutscene stops, so it has to stay the last step;
    // nothing placed after it could count on running.
    EndCutscene();
}

void LevelManager::EndCutscene() {
    play(AudioManager->Click);
    // On a skip the cutscene is still waiting. Without this stop it would wake later, call
    // EndCutscene again and start a second StartLevel.
    StopSequence(crtn);
    LevelStartCutsceneCamera->SetActive(false);
    HUD_PopupManager& hud = *hudPopupManager;
    // A skip can arrive before the cutscene's own fade, so the fade is requested here for both
    // routes.
    hud.fader->FadeIn(1);
    StartSequence(StartLevel());
    // With the button gone, a second press cannot start the opening twice. It is hidden even when
    // the cutscene never offered it.
    hud.CutSceneSkip->gameObject().SetActive(false);
}

TimedSequence LevelManager::StartLevel() {
    // After a cutscene, this wait gives the fade that EndCutscene requested some time before the
    // opposite one begins.
    co_await Wait(1);
    HUD_PopupManager& hud = *hudPopupManager;
    hud.fader->FadeOut(1);
    hud.LevelDescptionT->text = LevelDescription;
    hud.LevelDescptionT->gameObject().SetActive(true);
    // Stays on until the start button is pressed; GameManager::StartOK disables the layer again.
    hud.PopCanvas->setEnabled(true);
    // Together with the first wait, the start button appears 6 s after this sequence begins,
    // leaving 5 s to read the description.
    co_await Wait(5);
    // A level ended during its opening (a developer's debug key) offers no start over its popup.
    if (!levelOver()) hudPopupManager->StartOKButton->gameObject().SetActive(true);
    // Outside the check above, so the description goes away even when the level has already ended.
    hudPopupManager->LevelDescptionT->gameObject().SetActive(false);
}
