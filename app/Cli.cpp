// The command line of busyday: in a window when there is a display, else headless; --play
// runs playtest scripts.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/AutoplayRun.h"
#include "app/Cli.h"
#include "app/ComponentTypes.h"
#include "app/Game.h"
#include "app/HeadlessRun.h"
#include "app/Playtest.h"
#include "app/RecordingReader.h"
#include "app/WindowRun.h"
#include "engine/core/GamePaths.h"

namespace {
constexpr long long kMaxFrames = 2147483647;
constexpr int kLastAdPlacement = 4;  // the game's ad placements are 0 to 4
// The window also stays within the display; 8192 x 8192 is already 256 MB a frame buffer.
constexpr int kMaxWindowSide = 8192;
}  // namespace

int busydayMain(int argc, char** argv, const ComponentRegistry* extraTypes) {
    // A type list with two types under one name is refused before anything starts.
    try {
        componentTypesWith(extraTypes);
    } catch (const DuplicateComponentType& e) {
        std::fprintf(stderr, "busyday: %s\n", e.what());
        return 2;
    }
    CLI::App cli{"Busy Day"};
    cli.set_version_flag("--version", "busyday " BUSYDAY_VERSION);
    // The options of a run go straight into the one GameOptions every kind of run is given.
    GameOptions g;
    g.extraTypes = extraTypes;
    bool headless = false;
    std::string scene;
    long long frames = -1;
    std::vector<std::string> playFiles;
    bool logToStderr = false;
    cli.add_flag("--headless", headless, "run without a window, with a fixed frame time");
    auto* seed = cli.add_option("--seed", g.seed, "seed of the run's random generator");
    auto* sceneOption = cli.add_option("--scene", scene, "start in this scene");
    auto* framesOption = cli.add_option("--frames", frames, "stop after this many frames (headless default: a second of the main menu)")
                             ->check(CLI::Range(0LL, kMaxFrames));
    cli.add_option("--scenes", g.sceneFolders, "scene folder searched before the game's own")->check(CLI::ExistingDirectory);
    auto* play = cli.add_option("--play", playFiles, "run playtest scripts")->check(CLI::ExistingFile);
    auto* dataDir = cli.add_option("--data-dir", g.dataDir, "folder of the saved progress");
    std::string recordFile, replayFile;
    auto* record = cli.add_option("--record", recordFile, "write a recording of the run (its start, frame times and inputs) to this file")
                       ->excludes(play);
    // A replay starts as the recording says (its scene folders given again with --scenes) and
    // plays for as long as it lasts.
    cli.add_option("--replay", replayFile, "play a recorded run back, headless or in a window")
        ->check(CLI::ExistingFile)
        ->excludes(play, record, seed, sceneOption, dataDir, framesOption);
    bool autoplay = false;
    std::vector<int> levels;
    auto* autoplayFlag = cli.add_flag("--autoplay", autoplay, "play the game from its menu as a player would; exits 0 when every level is won")
                             ->excludes(play, sceneOption, framesOption, dataDir);
    cli.add_option("--levels", levels, "with --autoplay: play these levels only, in this order, e.g. 5,7")
        ->delimiter(',')
        ->check(CLI::Range(1, 999))
        ->needs(autoplayFlag);
    double chaos = 0;
    cli.add_option("--chaos", chaos, "with --autoplay, headless: mix random player input in, RATE episodes a second of play (seeded by --seed)")
        ->check(CLI::Range(0.0, 100.0))
        ->needs(autoplayFlag);
    cli.add_flag("--log", logToStderr, "write the whole log to stderr as it grows (without it a window shows only warnings and errors, playtests and the autoplay nothing)");
    auto* ads = cli.add_option("--ads-available", g.rewardedAvailable, "rewarded ad placements offered from the start, e.g. 2,3")
                    ->delimiter(',')
                    ->check(CLI::Range(0, kLastAdPlacement));
    WindowOptions w;
    bool noVsync = false, mute = false;
    cli.add_flag("--fullscreen", w.fullscreen, "window: fill the screen");
    cli.add_option("--width", w.width, "window: width in pixels")->check(CLI::Range(160, kMaxWindowSide));
    cli.add_option("--height", w.height, "window: height in pixels")->check(CLI::Range(120, kMaxWindowSide));
    cli.add_flag("--no-vsync", noVsync, "window: draw as fast as it can");
    cli.add_flag("--mute", mute, "window: no sound");
    auto* script = cli.add_option("--script", w.script, "window: play this window script of clicks and keys")->check(CLI::ExistingFile);
    cli.add_option("--screenshot-dir", w.screenshotDir, "window: folder for the script's screenshots")->check(CLI::ExistingDirectory);
    cli.add_option("--frame-report", w.frameReport, "window: write start-up time, frame times and memory to this file");
    cli.get_option("--replay")->excludes(ads, script, autoplayFlag);
    CLI11_PARSE(cli, argc, argv);
    const std::string shipped = shippedScenesFolder();
    const FolderCheck scenes = checkFolder(shipped);
    if (scenes.result == FolderCheck::Missing) {
        std::fprintf(stderr, "busyday: the game's scenes are missing: no folder %s (is the game installed whole?)\n", shipped.c_str());
        return 2;
    }
    if (scenes.result == FolderCheck::Unreadable) {
        std::fprintf(stderr, "busyday: the game's scenes cannot be read: %s (%s)\n", shipped.c_str(), scenes.why.c_str());
        return 2;
    }

    const std::string firstScene = scene.empty() ? Game::kFirstScene : scene;
    if (!playFiles.empty()) {
        // Each script's run gets every option; without --data-dir, a fresh folder of its own.
        PlaytestOptions p{g, firstScene};
        p.echoLog = logToStderr;
        return runPlaytests(playFiles, p);
    }

    if (autoplay) {
        if (levels.empty())
            for (int level = 1; level <= kGameLevels; ++level) levels.push_back(level);
        g.echoLog = logToStderr;
        if (!headless && chaos == 0) {
            w.vsync = !noVsync;
            w.sound = !mute;
            w.record = recordFile;
            w.recordAsked = !recordFile.empty();
            w.autoplay = &levels;
            std::string why;
            int status = runWindowed(autoplayOptions(g), Game::kFirstScene, w, why);
            if (status != kNoWindow) return status;
            std::fprintf(stderr, "busyday: %s, running headless\n", why.c_str());
        }
        return runAutoplayHeadless(g, levels, recordFile, chaos);
    }

    std::unique_ptr<RecordingReader> replay;
    if (!replayFile.empty()) {
        std::string error;
        replay = RecordingReader::open(replayFile, error);
        if (!replay) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        g = replayOptions(replay->start(), g);
    } else if (g.dataDir.empty()) {
        g.dataDir = defaultDataDir();
    }
    if (!headless) {
        w.vsync = !noVsync;
        w.sound = !mute;
        w.frames = frames;
        w.replay = replay.get();
        // A window run always keeps its recording, in the data folder unless --record says where.
        w.record = recordFile.empty() && !replay ? (std::filesystem::path(g.dataDir) / kWindowRecording).string() : recordFile;
        w.recordAsked = !recordFile.empty();
        std::string why;
        // A window keeps its log in the data folder; the terminal shows what went wrong.
        GameOptions windowed = g;
        windowed.echoLog = logToStderr;
        windowed.echoProblems = true;
        windowed.logFile = (std::filesystem::path(g.dataDir) / "busyday.log").string();
        int status = runWindowed(windowed, replay ? replay->start().firstScene : firstScene, w, why);
        if (status != kNoWindow) return status;
        std::fprintf(stderr, "busyday: %s, running headless\n", why.c_str());
    }
    g.echoLog = true;
    if (replay) return replayHeadless(*replay, g);
    return runHeadless(g, firstScene, frames, recordFile);
}
