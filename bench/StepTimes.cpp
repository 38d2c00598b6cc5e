// The figures the timed levels' step budgets are checked against. The autoplay plays each
// level headless (seed 12345) and each step is measured while its countdown runs: the metres
// walked (her path on the navigation mesh, as the autoplay walks it) and driven (the car's
// along the roads), and the seconds spent standing (actions, menus, animations, the children
// walking up). "At pace" is the step for a person who walks as fast as the autoplay (the key
// held down), drives at a newcomer's pace and takes as long over each action:
//     walked / walking speed + driven / driving pace + standing
// A person also looks for where a step goes and turns the camera; each budget gives a
// newcomer twice what a person took in the window, which is well above this.
//   step_times [LEVEL…]   (default: the timed levels 1, 5, 6, 8 and 10)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/AutoplayRun.h"
#include "level/LevelManager.h"
#include "level/ObjectiveManager.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterMover.h"
#include "platform/run/Run.h"

namespace {
constexpr double kFrame = 1.0 / 60;
constexpr float kDrivingPace = 8;    // m/s, about 30 km/h: a first drive through the town
constexpr double kStill = 0.5;       // m/s: slower than this she (or the car) stands
constexpr double kJump = 1;          // m in one frame: faster than anything walks or drives

struct Step {
    std::string name;
    float budget = 0;
    double walked = 0, driven = 0, still = 0;
    float left = 0;  // on the countdown when it was done
};

SceneObject* tagged(const char* tag) { return FindWithTag(tag); }

// Plays the level and measures its timed steps; false when the autoplay did not win it.
bool measure(int level, std::vector<Step>& steps, float& walkingSpeed) {
    Game game{autoplayOptions(GameOptions{})};
    openLevelsFor(game, {level});
    std::string why;
    if (!game.engine().loadScene(Game::kFirstScene, &why)) {
        std::fprintf(stderr, "step_times: %s\n", why.c_str());
        return false;
    }
    Autoplay::Plan plan;
    plan.levels = {level};
    bool won = false;
    Autoplay autoplay(game, plan, [&](const std::string& line) { won = won || line.find(" won in ") != std::string::npos; });
    Vec3 player, car;
    bool placed = false;
    while (!autoplay.done()) {
        autoplay.beforeFrame(kFrame);
        game.frame(kFrame);
        Run& run = game.run();
        Run::Scope scope(run);
        LevelManager* lm = LevelManager::instanceLM.get().get();
        // She is switched off while she rides: the car is then what moves.
        SceneObject* mother = tagged("Player");
        SceneObject* vehicle = tagged("PlayerVehicle");
        if (!lm || (!mother && !vehicle)) {
            placed = false;
            continue;
        }
        if (auto* mover = mother ? mother->GetComponent<CharacterMover>() : nullptr) walkingSpeed = mover->speed;
        const Vec3 p = mother ? mother->position() : player, c = vehicle ? vehicle->position() : Vec3{};
        const double dt = kFrame * Time::timeScale();
        // A jump (put into the car, out beside it, snapped to a checkpoint) is no walk.
        auto moved = [&](Vec3 from, Vec3 to) { return placed && (to - from).length() < kJump ? (to - from).length() : 0.0; };
        const double walked = moved(player, p), driven = vehicle ? moved(car, c) : 0;
        player = p;
        car = c;
        placed = true;
        if (!lm->UseTimer) continue;
        if (steps.empty() || steps.back().name != lm->ObjectiveName) {
            Step s;
            s.name = lm->ObjectiveName;
            if (auto* objectives = lm->gameObject().GetComponent<ObjectiveManager>())
                s.budget = objectives->getObjectiveTime(lm->CurrentObjectiveCount - 1);
            steps.push_back(s);
        }
        Step& s = steps.back();
        const bool riding = lm->getPlayerState() == PlayerState::onRide;
        s.left = lm->ObjectiveTimer;
        if (riding) s.driven += driven;
        else s.walked += walked;
        if ((riding ? driven : walked) < kStill * dt) s.still += dt;
    }
    return won;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty()) levels = {1, 5, 6, 8, 10};
    int status = 0;
    for (int level : levels) {
        std::vector<Step> steps;
        float walking = 0;
        const bool won = measure(level, steps, walking);
        std::printf("level %d%s: walking %.1f m/s, a newcomer driving %.0f m/s\n", level, won ? "" : " (not won)", walking, kDrivingPace);
        std::printf("  %-14s %7s %9s %7s %7s %9s %8s\n", "step", "budget", "autoplay", "walked", "driven", "standing", "at pace");
        for (const Step& s : steps) {
            const double pace = (walking > 0 ? s.walked / walking : 0) + s.driven / kDrivingPace + s.still;
            std::printf("  %-14s %6.0fs %8.1fs %6.0fm %6.0fm %8.1fs %7.1fs\n", s.name.c_str(), s.budget, s.budget - s.left, s.walked,
                        s.driven, s.still, pace);
        }
        if (!won) status = 1;
    }
    return status;
}
