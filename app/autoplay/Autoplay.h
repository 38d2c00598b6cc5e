#pragma once
// The autoplay: a player that plays the game from its menu through the real input paths, the
// same the window and a replay feed (app/AutoplayHands.h). Before each frame it looks at the
// screen and acts: the main menu's play button, the level-select entry of the next level it
// is to play, the level itself (app/AutoplayLevel.h), the next-level button of the level-up
// popup; an advertisement it watches to its end (a rewarded video) or closes (an
// interstitial). It tells one line per level as the level ends: "level N won in S s" (seconds
// of play from the level's scene starting to its level-up popup) or what stopped it. A level
// that neither ends nor gets anywhere within its budget stops it, naming what it waited for.
#include <functional>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayHands.h"
#include "app/autoplay/AutoplayLevel.h"
#include "app/session/Game.h"


class Autoplay {
public:
    struct Plan {
        std::vector<int> levels;  // from the menu, in this order
        bool currentLevelOnly = false;  // the level being played, to its end (no menu, no next level)
        double levelBudget = 600;  // seconds of play a level may take
        bool gamepad = false;      // played with SDL's virtual game controller alone (AutoplayPad)
    };
    using Say = std::function<void(const std::string&)>;
    static constexpr const char* kPlayScene = "1";  // the scene whose level switch holds the levels

    // On the gamepad without one (SDL has no virtual controllers) it is done at once, having said why.
    Autoplay(Game& game, Plan plan, Say say);

    // How many levels the play scene of these options' scene folders holds; -1 with `why` when
    // it cannot tell.
    static int levelCount(const GameOptions& options, std::string& why);

    // Call before each frame, with the real time the frame is about to take.
    void beforeFrame(double dt);
    bool done() const { return done_; }
    // Every level of the plan was won.
    bool allWon() const { return done_ && won_ == plan_.levels.size(); }
    size_t levelsWon() const { return won_; }
    double playedSeconds() const { return clock_; }

    // The saved progress a plan starts from: levels open as far as the first level it plays
    // that winning the one before it does not open.
    static int openLevelFor(const std::vector<int>& levels);

private:
    void frontEnd(const AutoplayScreen& screen);
    void inLevel(const AutoplayScreen& screen);
    bool watchAd();
    void finishLevel(const std::string& line, bool won);
    void stop(const std::string& why);
    int levelNow() const;  // the level the play scene plays, as the progress selects it
    void pressFor(const AutoplayScreen& screen, const std::string& type, const std::string& op, std::optional<double> arg,
                  const std::string& what);

    Game& game_;
    Plan plan_;
    Say say_;
    AutoplayHands hands_;
    AutoplayLevel level_;
    size_t next_ = 0;      // the plan's level being played or gone to
    size_t won_ = 0;
    bool done_ = false;
    bool inPlay_ = false;  // the play scene of the planned level is running
    bool leaving_ = false;  // the level was won; the play scene still shows its level-up popup
    double clock_ = 0;     // seconds of play since the autoplay began
    double levelStart_ = 0;
    double stepStart_ = 0;  // when the front end began to go to the next level
    double settledAt_ = 0;
    double adSince_ = -1;
    std::string waiting_;
};
