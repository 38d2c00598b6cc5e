#include "app/AutoplayRun.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/AutoplayChaos.h"

#include "platform/run/Run.h"

namespace {
constexpr double kFrameTime = 1.0 / 60.0;
}  // namespace

GameOptions autoplayOptions(GameOptions base) {
    base.dataDir.clear();
    return base;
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

int runAutoplayHeadless(const GameOptions& options, const std::vector<int>& levels, const std::string& recordTo, double chaosRate) {
    Game game(autoplayOptions(options));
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
    Autoplay autoplay(game, plan, sayAutoplay);
    std::optional<AutoplayChaos> chaos;
    if (chaosRate > 0) chaos.emplace(game.run(), game.input(), options.seed, chaosRate);
    while (!autoplay.done()) {
        if (game.services().device->quitRequested()) {
            sayAutoplay("the game quit before the autoplay was done");
            break;
        }
        if (chaos) chaos->beforeFrame(kFrameTime);
        autoplay.beforeFrame(kFrameTime);
        game.frame(kFrameTime);
    }
    if (chaos) sayAutoplay(chaos->summary());
    const int status = finishAutoplay(autoplay, levels.size());
    // A recording asked for that does not hold the whole run fails the run too.
    return game.finishRecording() ? status : std::max(status, 1);
}
