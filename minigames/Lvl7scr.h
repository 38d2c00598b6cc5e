#pragma once
// The dance level's game: while the player dances, one of four buttons lights up every 4 s and
// must be pressed before the next one lights. A right press scores, a wrong press or a missed
// cue costs a life; ten points win the level, the third life lost fails it, reported once to
// the GameManager. The main HUD layer stays hidden while the game runs. Once the dance has
// ended, or its level has, the cues stop and presses count for nothing, and its panel closes.
#include <vector>

#include "platform/Platform.h"
#include "platform/animation/Animator.h"

class AudioManager;

class Lvl7scr : public Component {
    BUSY_COMPONENT(Lvl7scr)
public:
    static constexpr int kStartLives = 3;
    static constexpr int kWinningScore = 10;
    static constexpr float kFirstCue = 3.0f, kCuePeriod = 4.0f;
    static constexpr float kLitAlpha = 255 / 255.0f, kDimAlpha = 120 / 255.0f;

    Ref<SceneObject> gamemanager;  // carries the GameManager and the HUD_PopupManager
    Ref<AudioManager> AM;
    std::vector<Ref<Button>> buttons;   // four; button i calls dance i
    int lives = 0;
    int score = 0;
    int currentval = 0;                 // the lit button
    bool canpress = false;              // a cue is open: the next press counts
    bool runonce = false;               // the outcome has been reported
    std::vector<Ref<Text>> livesnscore;  // lives, then score
    Ref<Animator> playeranimator;

    void start() override;
    void update() override;

    void chooserand();
    void dance0() { dance(0); }
    void dance1() { dance(1); }
    void dance2() { dance(2); }
    void dance3() { dance(3); }

private:
    void dance(int i);
    void light(int lit);  // -1: all dim
    bool over();          // the outcome has been reported, or the level ended otherwise
    template <class T>
    T& onGameManager();

    bool broken_ = false;  // the scene gave the wrong number of buttons or labels
};
