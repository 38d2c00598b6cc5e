/*
 * Plays chosen levels without a window and turns the outcome into an exit status.
 * runAutoplayHeadless builds the game, opens the levels in its store, starts a recording if asked,
 * loads the first scene and only then creates the autoplay that drives it. The main loop repeats
 * one frame function until the autoplay is done or the game asks to quit, and a closing function
 * reports and picks the status: 0 when all is won, 1 when not, 2 when the run could not start.
 */
#include "app/AutoplayRun.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/autoplay/AutoplayChaos.h"
#include "engine/core/MainLoop.h"
#include "platform/run/Run.h"

namespace {
constexpr double kFrameTime = 1.0 / 60.0;

// A headless autoplay's game and player, owned by its frame loop (in a browser the page runs
// the frames after runAutoplayHeadless has returned).
struct HeadlessAutoplay {
    explicit HeadlessAutoplay(const GameOptions& options) : game(options) {}
    Game game;
    std::optional<Autoplay> autoplay;
    std::optional<AutoplayChaos> chaos;
};
}  // namespace

GameOptions autoplayOptions(GameOptions base) {
    // Works on a copy, so the caller's options keep their data directory while the autoplay's game
    // is given none.
    base.dataDir.clear();
    return base;
}

int gameLevelCount(const GameOptions& options) {
    std::string why;
    const int levels = Autoplay::levelCount(options, why);
    // A negative count means failure: the reason goes to stderr and the caller gets 0.
    if (levels < 0) std::fprintf(stderr, "busyday: %s\n", why.c_str());
    return std::max(levels, 0);
}

void openLevelsFor(Game& game, const std::vector<int>& levels) {
    Run::Scope scope(game.run());
    game.services().store->setInt("openlevel", Autoplay::openLevelFor(levels));
}

void sayAutoplay(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

int finishAutoplay(const Autoplay& autoplay, size_t planned) {
    char line[128];
    std::snprintf(line, sizeof line, "autoplay: %zu of %zu levels won in %.1f s of play", autoplay.levelsWon(), planned,
                  autoplay.playedSeconds());
    sayAutoplay(line);
    return autoplay.allWon() ? 0 : 1;
}

int runAutoplayHeadless(const GameOptions& options, const std::vector<int>& levels, const std::string& recordTo, double chaosRate,
                        bool gamepad) {
    auto run = std::make_shared<HeadlessAutoplay>(autoplayOptions(options));
    Game& game = run->game;
    openLevelsFor(game, levels);
    std::string why;
    if (!recordTo.empty() && !game.startRecording(recordTo, Game::kFirstScene, why)) {
        std::fprintf(stderr, "busyday: no recording: %s\n", why.c_str());
        return 2;
    }
    if (!game.engine().loadScene(Game::kFirstScene, &why)) {
        std::fprintf(stderr, "busyday: %s\n", why.c_str());
        return 2;
    }
    Autoplay::Plan plan;
    plan.levels = levels;
    plan.gamepad = gamepad;
    run->autoplay.emplace(game, plan, sayAutoplay);
    if (chaosRate > 0) run->chaos.emplace(game.run(), game.input(), options.seed, chaosRate);
    const auto frame = [run] {
        // Tested before the quit request, so a game that quits once the autoplay is done is not
        // reported as having quit early.
        if (run->autoplay->done()) return false;
        if (run->game.services().device->quitRequested()) {
            sayAutoplay("the game quit before the autoplay was done");
            return false;
        }
        // Both act ahead of the game's frame, so what they do is in place when it runs. The step
        // is a fixed 1/60 s however fast the loop turns.
        if (run->chaos) run->chaos->beforeFrame(kFrameTime);
        run->autoplay->beforeFrame(kFrameTime);
        run->game.frame(kFrameTime);
        return true;
    };
    // The number of levels is copied because `levels` is the caller's and may be gone when a
    // browser runs this later.
    return runMainLoop(Pacing::Fastest, frame, [run, planned = levels.size()] {
        if (run->chaos) sayAutoplay(run->chaos->summary());
        const int status = finishAutoplay(*run->autoplay, planned);
        // A recording asked for that does not hold the whole run fails the run too.
        return run->game.finishRecording() ? status : std::max(status, 1);
    });
}
