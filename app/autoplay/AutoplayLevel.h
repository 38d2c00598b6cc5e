#pragma once
// How the autoplay plays one level of the play scene. Each frame it looks at what shows and
// does the first thing a player would: the end popups end the level; otherwise it skips the
// opening cutscene, presses start, answers the quiz (the shape on the board, its colour) and
// the quiz kit's questions (as its question bank answers them),
// presses the lit dance button, takes each menu popup's item, presses the action button; else
// it goes to the active checkpoint ("CP"), or where there is none to a transponder link or a
// finish zone that wins (keeping out of the zones that fail), on foot or, for a checkpoint that
// wants the car (or an objective of getting in or out), by car along the town's roads.
#include <string>

#include "app/autoplay/AutoplayDriver.h"
#include "app/autoplay/AutoplayHands.h"
#include "app/autoplay/AutoplayScreen.h"
#include "app/autoplay/AutoplayWalker.h"

class CheckPointSystem;
class HUD_PopupManager;
class LevelManager;
class VehicleEnterExit;

class AutoplayLevel {
public:
    enum class End { Playing, Won, Failed };
    // One frame of play, before the frame runs.
    End play(const AutoplayScreen& screen, AutoplayHands& hands, double now);
    // What the player is waiting for or trying to reach now ("the start button", "a way to …").
    const std::string& waitingFor() const { return waiting_; }
    // The objective being played, as the level manager names it.
    const std::string& objective() const { return objective_; }
    // A new level: nothing carried over.
    void reset();

private:
    bool press(const AutoplayScreen& screen, AutoplayHands& hands, const Button* b, double now);
    // A button a key of the game's own presses (getting in and out): on the pad, that action's button.
    bool pressBy(const AutoplayScreen& screen, AutoplayHands& hands, const Button* b, Action a, double now);
    bool answerQuiz(const AutoplayScreen& screen, AutoplayHands& hands, double now);
    bool answerQuizKit(const AutoplayScreen& screen, AutoplayHands& hands, double now);
    bool dance(const AutoplayScreen& screen, AutoplayHands& hands, double now);
    bool takeMenuItem(const AutoplayScreen& screen, AutoplayHands& hands, double now);
    void move(const AutoplayScreen& screen, AutoplayHands& hands, const HUD_PopupManager& hud, double now);
    void ride(const AutoplayScreen& screen, AutoplayHands& hands, const HUD_PopupManager& hud, const VehicleEnterExit& car,
              const CheckPointSystem* cp, const Component* finish, double now);
    void walkInto(const AutoplayScreen& screen, AutoplayHands& hands, SceneObject& player, const CheckPointSystem& cp,
                  double now);
    void getIn(const AutoplayScreen& screen, AutoplayHands& hands, const HUD_PopupManager& hud, SceneObject& player,
               const VehicleEnterExit& car, double now);

    AutoplayWalker walker_;
    AutoplayDriver driver_;
    std::string waiting_;
    std::string objective_;
    double settledAt_ = 0;     // no new action before this: the last one takes a frame or two to show
    double litSince_ = -1;     // when the lit dance button lit up
    const Button* lit_ = nullptr;
    std::string question_;     // the quiz kit's question being read, and since when
    double questionSince_ = -1;
    bool carApproached_ = false;
    Ref<SceneObject> checkpoint_;  // the checkpoint walked to, where the walk to it began
    Vec3 walkedFrom_{};
    bool steppingOut_ = false;     // in a checkpoint that fires on leaving it
};
