// The command line of busyday: in a window when there is a display, else headless; --play
// runs playtest scripts.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/Cli.h"
#include "app/Game.h"
#include "app/HeadlessRun.h"
#include "app/Playtest.h"

int busydayMain(int argc, char** argv, const ComponentRegistry* extraTypes) {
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
    (void)headless;
    return runHeadless(g, scene.empty() ? Game::kFirstScene : scene, frames);
}
