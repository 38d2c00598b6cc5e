#pragma once
// The configurable checkpoint of a level: a trigger volume that the player on foot or the
// player's vehicle fires on entering, staying in or leaving it; it then performs one action,
// at once or when the HUD's action button is pressed, and advances the level's checkpoint
// chain. Objective checkpoints report their objective to the level manager.
#include <string>
#include <vector>

#include "checkpoints/CheckpointTypes.h"
#include "platform/Platform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"

class LevelManager;
class HUD_PopupManager;
class SquaredFader;

class CheckPointSystem : public Component {
    BUSY_COMPONENT(CheckPointSystem)
public:
    Trigger trigger = Trigger::Player;
    TriggerType triggerType = TriggerType::Enter;
    CheckPoint checkPointType = CheckPoint::Simple;
    bool AutoAction = false;
    Ref<Button> ActionTriggerButton;  // internal: the HUD's action button, taken at start-up
    Ref<LevelManager> LM;             // internal: found at start-up
    std::string ObjectiveName;
    ObjectiveTaskType objectiveTaskType = ObjectiveTaskType::None;
    bool PostionToCheckpoint = false;
    bool RotationToCheckpoint = false;
    Ref<SceneObject> BeforeActionObject;
    Ref<SceneObject> AfterActionObject;
    float ActionDelay = 0;
    Template ActionParticle;
    std::string ActionAnimationName;
    Ref<Animator> PlayerAnimator;     // internal: taken at start-up from the level manager
    float ObjectiveCompletionDelay = 0;
    Ref<SceneObject> MapMarker;       // for the map; not read
    int waittime = 0;
    bool activateearly = false;
    Ref<SceneObject> dialogueinput;
    bool usetimer = false;
    int dialoguetime = 0;
    std::vector<SetActiveObjects> Objects;
    Ref<Collider> otherTrigger;       // internal: the last collider that passed the filter
    std::string funcionname;
    std::vector<Ref<SceneObject>> objects;  // for the level designer; not read
    int layerno = 0;
    std::string animationname;
    int timebeforeanim = 0;
    int timeafteranim = 0;
    bool val = false;
    std::string paraname;
    float waittimeval = 0;

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    bool CheckTriggerType(Collider& other);
    void Triggered();
    void PerformAction();
    void ActivateNextCheckPoint();
    void OnSetActiveObjects();
    void TaskOK();

    void changescene();
    void displyitem();
    void ShowControl();
    void HideControl();
    void Showpopup();
    void ShowPopUpKitchenForDinner();
    void PopUpKitchenForMilk();
    void ShowPopUpShoping();
    void ShowPopUpQuiz();

    TimedSequence poscheck();
    TimedSequence ObjectiveCompletion();
    TimedSequence playcutscene();
    TimedSequence startdialogue();
    TimedSequence onanimplay();
    TimedSequence fade();
    TimedSequence wait();

private:
    SceneObject& triggeringObject();
    bool triggeredOnFoot();
    void holdPlayerUntilTaskOK();
    void snapPosition();
    void snapRotation();
    void logRotated();
    void afterAction();
    void spawnActionParticle();
    void showActionButton();
    void hideActionButton();
    void onActionButton();
    void showHudPopup(Ref<SceneObject> HUD_PopupManager::*popup);
    HUD_PopupManager& gameHud();             // the HUD that LM's game manager holds
    SquaredFader& gameManagerFader();        // the fader of the HUD on the game manager's object

    // Button mode: the one listener this checkpoint keeps on the shared action button, and
    // whether a press is due. Firing again before the press adds nothing, so one press acts once.
    bool listening_ = false;
    bool awaitingPress_ = false;
    // A Stay checkpoint fires once per stay of each collider: these fired it and have not left.
    std::vector<Ref<Collider>> stayingColliders_;
};
