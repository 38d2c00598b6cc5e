// The timed actions of CheckPointSystem: one sequence per checkpoint kind except SetActive.
// Each reads the checkpoint's fields when its step runs; all of them stop when the checkpoint
// is removed (a chain advance) or deactivated.
#include "level/LevelStartCutscene.h"
#include "checkpoints/CheckPointSystem.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "platform/kits/SquaredFader.h"
#include "platform/view/Camera.h"
#include "platform/view/ParticleEffect.h"

namespace {
constexpr int kActionLayer = 5;  // the player's action animations play on this layer
constexpr float kActionCrossFade = 0.1f;

// Runs on the particle copy itself, so the copy goes after its burst even when the checkpoint
// that made it is removed first.
TimedSequence removeAfter(SceneObject& copy, float seconds) {
    co_await Wait(seconds);
    Remove(&copy);
}
}  // namespace

TimedSequence CheckPointSystem::poscheck() {
    if (PostionToCheckpoint) {
        Log("rotation");
        snapPosition();
        co_await Wait(0.1);
    }
    if (RotationToCheckpoint) {
        snapRotation();
        logRotated();
        co_await Wait(0.1);
    }
    ActivateNextCheckPoint();
}

TimedSequence CheckPointSystem::ObjectiveCompletion() {
    if (gameObject().childCount() > 0) Remove(gameObject().child(0));
    switch (objectiveTaskType) {
        case ObjectiveTaskType::None:
            TaskOK();
            co_return;
        case ObjectiveTaskType::PickORPlace:
            if (!triggeredOnFoot()) co_return;  // the vehicle cannot pick or place
            holdPlayerUntilTaskOK();
            Log(otherTrigger->name());
            // The report runs on its own clock, beside the steps below.
            Invoke("TaskOK", ObjectiveCompletionDelay);
            if (PostionToCheckpoint) {
                Log("rotation");
                snapPosition();
                co_await Wait(0.35);
            }
            if (RotationToCheckpoint) {
                snapRotation();
                logRotated();
                co_await Wait(0.35);
            }
            PlayerAnimator->Play(ActionAnimationName, kActionLayer);
            co_await Wait(ActionDelay);
            afterAction();
            co_return;
        case ObjectiveTaskType::OnlyAnimation:
            if (!triggeredOnFoot()) co_return;
            holdPlayerUntilTaskOK();
            Invoke("TaskOK", ObjectiveCompletionDelay);
            if (PostionToCheckpoint) Log("rotation");
            snapPosition();  // whatever PostionToCheckpoint says
            if (RotationToCheckpoint) snapRotation();
            PlayerAnimator->CrossFadeInFixedTime(ActionAnimationName, kActionCrossFade, kActionLayer);
            co_return;
        case ObjectiveTaskType::CallAFunction:
            // A zero-delay call runs before this frame's removals, so it still reaches this
            // checkpoint after the advance below has asked for its removal.
            Invoke(funcionname, 0);
            ActivateNextCheckPoint();
            co_return;
    }
}

// The action puts her at the checkpoint and the next link often waits on the same spot: she
// stays where the action put her until TaskOK gives the controls back, or walking on would
// leave her outside the next link, which then waits for her to step out and in again.
void CheckPointSystem::holdPlayerUntilTaskOK() { gameHud().onhideControl(); }

void CheckPointSystem::afterAction() {
    if (AfterActionObject) AfterActionObject->SetActive(true);
    if (ActionParticle) {
        if (!AfterActionObject || !BeforeActionObject)
            LogError("CheckPointSystem on " + gameObject().path() +
                     ": ActionParticle needs AfterActionObject (its place) and BeforeActionObject (its turn)");
        else
            spawnActionParticle();
    }
    if (BeforeActionObject) BeforeActionObject->SetActive(false);
}

void CheckPointSystem::spawnActionParticle() {
    SceneObject* copy = Instantiate(ActionParticle, AfterActionObject->position(), BeforeActionObject->rotation());
    if (!copy) return;  // the engine has written why
    auto* effect = copy->GetComponentInChildren<ParticleEffect>(true);
    if (!effect) {
        LogError("CheckPointSystem on " + gameObject().path() + ": ActionParticle " + ActionParticle.name() +
                 " carries no ParticleEffect");
        Remove(copy);
        return;
    }
    effect->StartSequence(removeAfter(*copy, effect->duration));
}

TimedSequence CheckPointSystem::playcutscene() {
    if (activateearly) ActivateNextCheckPoint();
    if (auto* cutscene = gameObject().GetComponentInChildren<LevelStartCutscene>()) {
        if (auto* camera = cutscene->gameObject().GetComponent<Camera>())
            camera->setEnabled(true);
        else
            LogError("CheckPointSystem on " + gameObject().path() + ": the LevelStartCutscene on " +
                     cutscene->gameObject().path() + " has no Camera to switch on");
        cutscene->setEnabled(true);
    } else {
        LogError("CheckPointSystem on " + gameObject().path() + ": no active LevelStartCutscene below the checkpoint");
    }
    co_await Wait(waittime);
    if (!activateearly) ActivateNextCheckPoint();
}

TimedSequence CheckPointSystem::startdialogue() {
    gameHud().onhideControl();
    dialogueinput->SetActive(true);
    LM->UseTimer = false;
    if (gameObject().childCount() > 0) gameObject().child(0)->SetActive(false);
    co_await Wait(dialoguetime);
    if (!usetimer) LM->UseTimer = true;
    gameHud().onshowcontrol();
    ActivateNextCheckPoint();
    Remove(&*dialogueinput);
}

TimedSequence CheckPointSystem::onanimplay() {
    gameHud().onhideControl();
    co_await Wait(timebeforeanim);
    if (!paraname.empty()) PlayerAnimator->SetBool(paraname, val);
    PlayerAnimator->CrossFadeInFixedTime(animationname, kActionCrossFade, layerno);
    co_await Wait(timeafteranim);
    if (!paraname.empty()) PlayerAnimator->SetBool(paraname, val);
    ActivateNextCheckPoint();
    gameHud().onshowcontrol();  // before the removal takes effect
}

TimedSequence CheckPointSystem::fade() {
    gameManagerFader().FadeIn(1);
    co_await Wait(1);
    gameManagerFader().FadeOut(1);
    ActivateNextCheckPoint();  // the fade-out runs on in the fader
}

TimedSequence CheckPointSystem::wait() {
    co_await Wait(waittimeval);
    ActivateNextCheckPoint();
}

SquaredFader& CheckPointSystem::gameManagerFader() {
    GameManager& gm = *LM->gameManager;
    auto* hud = gm.gameObject().GetComponent<HUD_PopupManager>();
    if (!hud) throw MissingReference("CheckPointSystem on " + gameObject().path() + ": the game manager's object " +
                                     gm.gameObject().path() + " has no HUD_PopupManager for the fade");
    return *hud->fader;
}
