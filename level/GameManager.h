#pragma once
// The play scene's flow around the levels: start, pause and resume, the success and failure
// sequences, and leaving for a restart, the main menu or the level select. Every flow event
// takes its ad break first and goes on at once. A level ends once: the first win or loss
// reported decides, closes what still takes the player's input and opens its one end popup;
// later reports change nothing.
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
    // The debug keys, where the run has them: 0 fails, 1 wins. Read after every per-frame call,
    // so a key a mini-game took this frame (a homework answer) is no debug key.
    void lateUpdate() override;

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

    // The level has been won or lost; mini-games stop taking input from then on.
    bool levelEnded() const { return ended_; }
    // The pause popup is up: the world moves on behind it, but a mini-game's clock holds.
    bool paused() const { return paused_; }

    // What a watched skip video gives a level: the next level unlocked and selected on the
    // level select. It needs no game manager, since the video's report comes from the ad service.
    static void skipToNextLevel(int levelNumber);

private:
    void click();
    // False when the level had ended already; otherwise it ends now.
    bool endLevel();
    static void skipVideoWatched();

    // The level whose skip video is on screen (0: none): only the video the skip button showed
    // skips, once, and only from the play scene it was pressed in.
    static inline RunStatic<int> skipVideoFor;
    bool ended_ = false;
    bool paused_ = false;
};
