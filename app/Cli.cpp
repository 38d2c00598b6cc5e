// The command line of busyday: in a window when there is a display, else headless; --play
// runs playtest scripts.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/Cli.h"
#include "app/ComponentTypes.h"
#include "app/Game.h"
#include "app/HeadlessRun.h"
#include "app/Playtest.h"
#include "app/WindowRun.h"

int busydayMain(int argc, char** argv, const ComponentRegistry* extraTypes) {
    // A type list with two types under one name is refused before anything starts.
    try {
        componentTypesWith(extraTypes);
    } catch (const DuplicateComponentType& e) {
        std::fprintf(stderr, "busyday: %s\n", e.what());
        return 2;
    }
    CLI::App cli{"Busy Day"};
    bool headless = false;
    uint32_t seed = 12345;
    std::string scene;
    long long frames = -1;
    std::vector<std::string> sceneFolders, playFiles;
    std::string dataDir;
    bool logToStderr = false;
    std::vector<int> adsAvailable;
    cli.add_flag("--headless", headless, "run without a window, with a fixed frame time");
    cli.add_option("--seed", seed, "seed of the run's random generator");
    cli.add_option("--scene", scene, "start in this scene");
    cli.add_option("--frames", frames, "stop after this many frames (headless default: a second of the main menu)");
    cli.add_option("--scenes", sceneFolders, "scene folder searched before the game's own")->check(CLI::ExistingDirectory);
    cli.add_option("--play", playFiles, "run playtest scripts")->check(CLI::ExistingFile);
    cli.add_option("--data-dir", dataDir, "folder of the saved progress");
    cli.add_flag("--log", logToStderr, "with --play: write each run's log to stderr as it grows");
    cli.add_option("--ads-available", adsAvailable, "rewarded ad placements offered from the start, e.g. 2,3")
        ->delimiter(',')
        ->check(CLI::NonNegativeNumber);
    WindowOptions w;
    bool noVsync = false, mute = false;
    cli.add_flag("--fullscreen", w.fullscreen, "window: fill the screen");
    cli.add_option("--width", w.width, "window: width in pixels")->check(CLI::Range(160, 16384));
    cli.add_option("--height", w.height, "window: height in pixels")->check(CLI::Range(120, 16384));
    cli.add_flag("--no-vsync", noVsync, "window: draw as fast as it can");
    cli.add_flag("--mute", mute, "window: no sound");
    cli.add_option("--script", w.script, "window: play this window script of clicks and keys")->check(CLI::ExistingFile);
    cli.add_option("--screenshot-dir", w.screenshotDir, "window: folder for the script's screenshots")->check(CLI::ExistingDirectory);
    cli.add_option("--frame-report", w.frameReport, "window: write start-up time, frame times and memory to this file");
    CLI11_PARSE(cli, argc, argv);

    if (!playFiles.empty()) {
        PlaytestOptions p;
        p.sceneFolders = sceneFolders;
        p.dataDir = dataDir;
        p.echoLog = logToStderr;
        p.rewardedAvailable = adsAvailable;
        p.extraTypes = extraTypes;
        return runPlaytests(playFiles, p);
    }

    GameOptions g;
    g.sceneFolders = sceneFolders;
    g.dataDir = dataDir.empty() ? defaultDataDir() : dataDir;
    g.echoLog = true;
    g.seed = seed;
    g.rewardedAvailable = adsAvailable;
    g.extraTypes = extraTypes;
    if (!headless) {
        w.vsync = !noVsync;
        w.sound = !mute;
        w.frames = frames;
        std::string why;
        int status = runWindowed(g, scene.empty() ? Game::kFirstScene : scene, w, why);
        if (status != kNoWindow) return status;
        std::fprintf(stderr, "busyday: %s, running headless\n", why.c_str());
    }
    return runHeadless(g, scene.empty() ? Game::kFirstScene : scene, frames);
}
