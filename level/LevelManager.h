#pragma once
// The per-level sequencer on each level root: builds the objective list, places the player,
// runs the opening (optional cutscene, description, start button), matches completion reports
// against the current objective, runs the per-objective countdown, and reports the win or the
// loss to the game manager. The phase of a level is what it has started and shown, not a variable.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/animation/Animator.h"
#include "platform/audio/SoundClip.h"

class AudioManager;
class CutSceneManager;
class DialogueManager;
class GameManager;
class HUD_PopupManager;
class ObjectiveManager;

enum class PlayerState { onFoot, onRide };
BUSY_ENUM(PlayerState, "onFoot", "onRide");

class LevelManager : public Component {
    BUSY_COMPONENT(LevelManager)
public:
    static inline RunStatic<Ref<LevelManager>> instanceLM;  // the level manager that started last

    std::string LevelName;  // the scene to reload for a restart
    std::string LevelDescription;
    Ref<GameManager> gameManager;
    Ref<ObjectiveManager> objectiveManager;
    Ref<HUD_PopupManager> hudPopupManager;
    Ref<CutSceneManager> cutsceneManager;
    Ref<DialogueManager> dialogueManager;
    Ref<::AudioManager> AudioManager;
    Ref<SceneObject> Player;
    Ref<SceneObject> Playervehicle;
    bool MovePlayerToTransform = false;
    Ref<SceneObject> PlayerInitialPosition;
    bool MoveVehicleToTransform = false;
    Ref<SceneObject> VehicleInitialPosition;
    Ref<Animator> PlayerAnimator;  // found on Player at start
    Ref<SceneObject> PlayerCamera;
    Ref<SceneObject> VehiclesCamera;
    Ref<SceneObject> EventCamera;  // the success camera
    Ref<SceneObject> LevelStartCutsceneCamera;
    std::vector<Ref<SceneObject>> MotionCapturingCamera;
    float LevelStartCutSceneTime = 0;
    bool UseLevelStartCutscene = false;
    bool UseTimer = false;  // the countdown runs while set
    bool isTimeTrial = true;
    int ObjectiveCount = 0;
    int CurrentObjectiveCount = -1;  // index of the next objective to fetch
    int ObjectiveCompleted = 0;
    float ObjectiveTimer = 0;        // seconds left for the current objective
    std::string ObjectiveName;
    std::vector<std::string> AllDescriptions;
    std::vector<std::string> des;
    SequenceHandle crtn;             // the running cutscene

    void start() override;
    void update() override;  // the countdown

    void TaskCompleted(const std::string& TaskName);
    void Failed();
    void TaskFailed(int FailedTaskNumber);
    void SetPlayerState(PlayerState ps) { PlayerCurrentState = ps; }
    PlayerState getPlayerState() { return PlayerCurrentState; }
    int getLevelNumber() { return LevelNumber; }
    void EndCutscene();
    void ResumeCheckPoint() {}
    void GetObjective();
    void SetObjectiveList();
    void SetPlayerStartState();
    void ResetTimer();
    TimedSequence StartCutscene(float time);
    TimedSequence StartLevel();

    // The countdown text, " MM : SS" with at least two digits each, and the initial text
    // "M : S"; minutes wrap at 60.
    static std::string countdownText(float secondsLeft);
    static std::string initialTimerText(float secondsLeft);

private:
    static void splitTime(float secondsLeft, int& minutes, int& seconds);
    bool levelOver();
    void play(const SoundClip& clip);

    int LevelNumber = 0;
    PlayerState PlayerStartState = PlayerState::onFoot;
    PlayerState PlayerCurrentState = PlayerState::onFoot;
    int minute = 0;
    int Seconds = 0;
};
