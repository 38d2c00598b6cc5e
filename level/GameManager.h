#pragma once
// The play scene's flow around the levels: start, pause and resume, the success and failure
// sequences, and leaving for a restart, the main menu or the level select. Every flow event
// takes its ad break first and goes on at once.
#include "platform/Platform.h"

class AudioManager;
class HUD_PopupManager;
class LevelManager;

class GameManager : public Component {
    BUSY_COMPONENT(GameManager)
public:
    Ref<HUD_PopupManager> hudPopupManager;
    Ref<::AudioManager> AudioManager;
    Ref<LevelManager> levelManager;  // set by the level manager when its level starts

    void start() override;
    void update() override;  // debug keys: 0 fails, 1 wins

    void StartOK();
    void OnPause();
    void OnResume();
    void onSuccess();
    void onFail();
    void onReload();
    void onHome();
    void onHomeSuccess();
    void onNextLevel();
    void onVideoSkip();
    void onRateUs();
    void OnRateUsLater();
    void onHideObjective();
    void ggggg();
    TimedSequence Success();
    TimedSequence failed();

    // What `ggggg` does for a level; the ad service's subscription calls it with the level
    // number it captured, so it needs no game manager (it outlives the play scene).
    static void skipToNextLevel(int levelNumber);

private:
    void click();
};
