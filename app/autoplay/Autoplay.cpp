/*
 * Runs a plan of levels as a state machine stepped once per frame by beforeFrame, which lets a
 * showing advertisement take the frame first and then picks one of three paths: moving on from a
 * won level, playing the level, or clicking through the front end. The paths share next_, the
 * index into the plan, and clock_, the summed frame times that each delay and budget is measured
 * against. A win advances next_, while a failure, a wrong or locked level, or a spent budget goes
 * through stop, which ends the whole plan.
 */
#include "app/autoplay/Autoplay.h"

#include <algorithm>
#include <cstdio>

#include "app/session/ComponentTypes.h"
#include "app/session/Game.h"
#include "engine/core/GamePaths.h"
#include "engine/core/SceneLibrary.h"
#include "frontend/LevelCount.h"
#include "engine/ui/AdScreen.h"
#include "frontend/levelmanager.h"
#include "level/ClosingScreen.h"
#include "platform/run/Run.h"
#include "platform/core/SceneObject.h"

namespace {
constexpr double kReadAd = 0.5;        // seconds an interstitial shows before its close button is hit
constexpr double kSettle = 0.2;        // seconds after a front-end click before the next look
constexpr double kFrontEndBudget = 120;  // seconds from a level's end to the next level's scene

// The playtest command plays a level it knows by no number in a scene of its own.
std::string levelName(int n) { return n > 0 ? "level " + std::to_string(n) : std::string("the level"); }

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}
}  // namespace

namespace {
// A pad that cannot be plugged in is reported here and still passed on as null; the constructor
// then sees that the hands are not on a pad and finishes at once.
AutoplayHands handsFor(Game& game, bool gamepad, const Autoplay::Say& say) {
    if (!gamepad) return AutoplayHands(game.input());
    std::string why;
    std::unique_ptr<AutoplayPad> pad = AutoplayPad::plugIn(game.input(), why);
    if (!pad) say("autoplay: " + why);
    return AutoplayHands(game.input(), game.run(), std::move(pad));
}
}  // namespace

// The hands are built from plan_ and say_, not from the moved-from parameters, so both members
// must stay declared before hands_ in the class.
Autoplay::Autoplay(Game& game, Plan plan, Say say)
    : game_(game), plan_(std::move(plan)), say_(std::move(say)), hands_(handsFor(game, plan_.gamepad, say_)) {
    // The 0 holds the place of a number not yet known; inLevel overwrites it with the saved level
    // on the first frame of play.
    if (plan_.currentLevelOnly) plan_.levels = {0};
    done_ = plan_.levels.empty() || (plan_.gamepad && !hands_.onPad());
}

// Parses the play scene without running it. `why` is written only when the result is -1, so a
// caller should read it only then.
int Autoplay::levelCount(const GameOptions& options, std::string& why) {
    std::vector<std::string> folders = options.sceneFolders;
    folders.push_back(shippedScenesFolder());
    const SceneLibrary scenes(gameComponentTypes(), folders);
    const ParsedScene play = scenes.parse(kPlayScene);
    const int levels = play.error.empty() ? levelCountOf(play.data) : -1;
    if (levels < 0) why = play.error.empty() ? std::string("scene ") + kPlayScene + " has no level list" : play.error;
    return levels;
}

// Only a level that does not directly follow the one before it in the plan has to be open
// beforehand. For {3, 4, 7}, 3 counts as the first, 4 is opened by winning 3, and 7 follows a gap,
// so the result is 7. An empty plan gives 1.
int Autoplay::openLevelFor(const std::vector<int>& levels) {
    int open = 1;
    for (size_t i = 0; i < levels.size(); ++i)
        if (i == 0 || levels[i] != levels[i - 1] + 1) open = std::max(open, levels[i]);
    return open;
}

int Autoplay::levelNow() const { return game_.services().store->getInt("key"); }

void Autoplay::beforeFrame(double dt) {
    if (done_) return;
    // Time under an advertisement counts too, so it uses up the level or front-end budget, though
    // the budgets are only checked once the advertisement is gone.
    clock_ += dt;
    Run& run = game_.run();
    Run::Scope scope(run);
    hands_.beforeFrame();
    if (watchAd()) return;
    AutoplayScreen screen(run);
    const bool playScene = plan_.currentLevelOnly || run.scene().name() == kPlayScene;
    if (!playScene) {
        // Leaving the play scene in mid-level starts the front-end budget here; after a win
        // inLevel has already started it, and inPlay_ being false keeps it from starting over.
        if (inPlay_) stepStart_ = clock_;
        inPlay_ = leaving_ = false;
    }
    if (playScene && leaving_) {
        // The level just won stays until its next-level button takes the player on; after the
        // last level the closing screen covers it, and its menu button leads to the next one.
        const ClosingScreen* closing = screen.first<ClosingScreen>();
        const bool dayDone = closing && closing->panel && isShown(*closing->panel);
        if (clock_ >= settledAt_ && dayDone)
            pressFor(screen, "GameManager", "onHomeSuccess", std::nullopt, "the closing screen's menu button");
        else if (clock_ >= settledAt_)
            pressFor(screen, "GameManager", "onNextLevel", std::nullopt, "the level-up popup's next-level button");
    } else if (playScene) {
        inLevel(screen);
    } else {
        frontEnd(screen);
    }
    // This must come before the budget checks: after the last win next_ equals the plan's size,
    // and plan_.levels[next_] would read past the end.
    if (done_) return;
    if (inPlay_ && clock_ - levelStart_ > plan_.levelBudget)
        stop(levelName(plan_.levels[next_]) + " stopped after " + seconds(clock_ - levelStart_) +
             " s: waiting for " + level_.waitingFor() + " (objective \"" + level_.objective() + "\")");
    else if (!inPlay_ && clock_ - stepStart_ > kFrontEndBudget)
        stop("level " + std::to_string(plan_.levels[next_]) + " not reached after " + seconds(clock_ - stepStart_) +
             " s: waiting for " + waiting_);
}

// An advertisement covers the game: a rewarded video runs to its end, an interstitial is
// read and closed. The hands leave the game meanwhile.
bool Autoplay::watchAd() {
    const auto& showing = game_.services().ads->showing();
    if (!showing) {
        adSince_ = -1;
        return false;
    }
    // A negative adSince_ means no advertisement was up last frame, so the hands let go once per
    // advertisement, not on each frame of it.
    if (adSince_ < 0) {
        adSince_ = clock_;
        hands_.letGo();
    }
    if (clock_ - adSince_ >= (showing->rewarded ? AdScreen::kRewardSeconds : kReadAd)) hands_.closeAd();
    return true;
}

// Without a point to click, it only records `what` for the timeout message and leaves settledAt_
// alone, so the next frame tries again. A click starts the kSettle pause, which keeps the same
// button from being hit again before the screen has reacted.
void Autoplay::pressFor(const AutoplayScreen& screen, const std::string& type, const std::string& op, std::optional<double> arg,
                        const std::string& what) {
    const Button* b = screen.buttonFor(type, op, arg);
    std::optional<Vec2> at = screen.clickPoint(b);
    if (!at) {
        waiting_ = what;
        return;
    }
    hands_.click(*at);
    settledAt_ = clock_ + kSettle;
}

void Autoplay::frontEnd(const AutoplayScreen& screen) {
    const std::string& scene = screen.run().scene().name();
    if (clock_ < settledAt_) return;
    const int level = plan_.levels[next_];
    if (scene == "Menu") {
        pressFor(screen, "menu", "play", std::nullopt, "the menu's play button");
    } else if (scene == "levelselecion") {
        const levelmanager* select = screen.first<levelmanager>();
        const SceneObject* entries = select ? select->container.get() : nullptr;
        // Entries are looked up by position, level 1 being child 0. A level of 0 never gets here,
        // since a currentLevelOnly plan always takes the play-scene path.
        const SceneObject* entry = entries ? entries->child(static_cast<size_t>(level - 1)) : nullptr;
        if (!entry) {
            stop("level " + std::to_string(level) + " not played: the level select shows no entry for it");
            return;
        }
        const Image* look = entry->GetComponent<Image>();
        // Whether a level is locked is read from the picture its entry shows. A found entry
        // implies that select is not null.
        if (look && look->sprite == select->lockImage) {
            stop("level " + std::to_string(level) + " not played: the level select shows it locked");
            return;
        }
        if (!isShown(*entry)) {
            // A level of another page: the page buttons lead to it.
            const bool before = select->entriesPerPage > 0 && (level - 1) / select->entriesPerPage < select->page;
            pressFor(screen, "levelmanager", before ? "showPreviousPage" : "showNextPage", std::nullopt,
                     "the level select's page of level " + std::to_string(level));
            return;
        }
        pressFor(screen, "levelmanager", "setupLevel", level, "the level select's entry of level " + std::to_string(level));
    } else {
        waiting_ = "scene \"" + scene + "\" to go on";
    }
}

void Autoplay::inLevel(const AutoplayScreen& screen) {
    const int planned = plan_.levels[next_];
    if (!inPlay_) {
        inPlay_ = true;
        levelStart_ = clock_;
        level_.reset();
        if (plan_.currentLevelOnly) {
            // Stored in the plan so that the later messages, including those of beforeFrame and
            // stop, name the real level.
            plan_.levels[next_] = levelNow();
        } else if (levelNow() != planned) {
            stop("level " + std::to_string(planned) + " not played: level " + std::to_string(levelNow()) + " opened instead");
            return;
        }
    }
    // Copied before the switch because a win advances next_ before the case is over.
    const int level = plan_.levels[next_];
    switch (level_.play(screen, hands_, clock_)) {
        case AutoplayLevel::End::Playing: break;
        case AutoplayLevel::End::Won:
            say_(levelName(level) + " won in " + seconds(clock_ - levelStart_) + " s");
            ++won_;
            if (++next_ == plan_.levels.size()) {
                done_ = true;
                return;
            }
            // From here the front-end budget replaces the level's, so the wait on the level-up
            // popup counts towards it as well.
            inPlay_ = false;
            leaving_ = true;
            stepStart_ = clock_;
            break;
        case AutoplayLevel::End::Failed:
            stop(levelName(level) + " failed after " + seconds(clock_ - levelStart_) +
                 " s: the level-failed popup showed (objective \"" + level_.objective() + "\")");
            break;
    }
}

// Needs next_ to be a valid index, as its level is named in the lines below. next_ stays put and
// won_ stays short of the plan's size, so allWon() is false afterwards. Stopping at 4 in {3, 4, 5}
// also reports 5 as not played because 4 was not won.
void Autoplay::stop(const std::string& why) {
    hands_.letGo();
    say_(why);
    // The levels after it cannot be reached: each gets its line too.
    for (size_t i = next_ + 1; i < plan_.levels.size(); ++i)
        say_("level " + std::to_string(plan_.levels[i]) + " not played: level " + std::to_string(plan_.levels[next_]) +
             " was not won");
    done_ = true;
}
