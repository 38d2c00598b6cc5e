#include "app/CliModes.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AutoplayRun.h"
#include "app/HeadlessRun.h"
#include "app/check/SceneCheck.h"
#include "app/playtest/Playtest.h"
#include "app/session/RecordingReader.h"
#include "engine/core/GamePaths.h"
#include "engine/services/LocalAdService.h"

namespace {
// A player's window or a replay's, when one opens: returns its status, or kNoWindow after saying
// why none opened (the caller then runs headless).
int windowRun(CliOptions& o, const std::shared_ptr<RecordingReader>& replay, const std::string& firstScene) {
    GameOptions& g = o.game;
    WindowOptions& w = o.window;
    // A player's window caps the interstitials as ad services do; a replay keeps its own.
    if (!replay && !o.adGapGiven && w.script.empty()) g.interstitialGap = static_cast<int>(LocalAdService::kPlayersGap);
    w.vsync = !o.noVsync;
    w.sound = !o.mute;
    w.frames = o.frames;
    w.replay = replay;
    // A window run keeps its recording, in the data folder unless --record says where (in a
    // browser only where --record says).
    w.record = o.recordFile.empty() && !replay && kRunFilesInDataFolder ? (std::filesystem::path(g.dataDir) / kWindowRecording).string()
                                                                        : o.recordFile;
    w.recordAsked = !o.recordFile.empty();
    std::string why;
    // A window keeps its log in the data folder; the terminal shows what went wrong.
    GameOptions windowed = g;
    windowed.echoLog = o.log;
    windowed.echoProblems = true;
    if (kRunFilesInDataFolder) windowed.logFile = (std::filesystem::path(g.dataDir) / "busyday.log").string();
    const int status = runWindowed(windowed, firstScene, w, why);
    if (status == kNoWindow) std::fprintf(stderr, "busyday: %s, running headless\n", why.c_str());
    return status;
}
}  // namespace

int playtestMode(const CliOptions& o) {
    // Each script's run gets every option; without --data-dir, a fresh folder of its own.
    PlaytestOptions p{o.game, o.firstScene()};
    p.echoLog = o.log;
    return runPlaytests(o.playFiles, p);
}

int autoplayMode(CliOptions o) {
    GameOptions& g = o.game;
    if (o.levels.empty())
        for (int level = 1, count = gameLevelCount(g); level <= count; ++level) o.levels.push_back(level);
    if (o.levels.empty()) return 2;  // no level to win is no win
    g.echoLog = o.log;
    if (!o.headless && o.chaos == 0 && !o.gamepad) {
        WindowOptions& w = o.window;
        w.vsync = !o.noVsync;
        w.sound = !o.mute;
        w.record = o.recordFile;
        w.recordAsked = !o.recordFile.empty();
        w.autoplay = &o.levels;
        std::string why;
        int status = runWindowed(autoplayOptions(g), Game::kFirstScene, w, why);
        if (status != kNoWindow) return status;
        std::fprintf(stderr, "busyday: %s, running headless\n", why.c_str());
    }
    return runAutoplayHeadless(g, o.levels, o.recordFile, o.chaos, o.gamepad);
}

int replayMode(CliOptions o) {
    std::string error;
    std::shared_ptr<RecordingReader> replay = RecordingReader::open(o.replayFile, error);
    if (!replay) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    o.game = replayOptions(replay->start(), o.game);
    if (!o.headless)
        if (int status = windowRun(o, replay, replay->start().firstScene); status != kNoWindow) return status;
    o.game.echoLog = true;
    return replayHeadless(*replay, o.game);
}

int checkMode(const CliOptions& o) { return reportFindings(checkSceneFolders(o.game, o.checkFolders)); }

int playMode(CliOptions o) {
    if (o.game.dataDir.empty()) o.game.dataDir = defaultDataDir();
    if (!o.headless)
        if (int status = windowRun(o, {}, o.firstScene()); status != kNoWindow) return status;
    o.game.echoLog = true;
    return runHeadless(o.game, o.firstScene(), o.frames, o.recordFile);
}
