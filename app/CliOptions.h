#pragma once
// The command line of busyday read into one struct: the options every kind of run is given,
// and what says which mode runs (app/CliModes.h) and how.
#include <optional>
#include <string>
#include <vector>

#include "app/WindowRun.h"
#include "app/session/Game.h"

struct CliOptions {
    GameOptions game;                    // what every kind of run is given
    bool headless = false;               // --headless
    std::string scene;                   // --scene: where the run opens (empty: the game's first scene)
    long long frames = -1;               // --frames
    std::vector<std::string> playFiles;  // --play: playtest scripts
    bool log = false;                    // --log: the whole log on stderr as it grows
    std::string recordFile;              // --record
    std::string replayFile;              // --replay
    bool autoplay = false;               // --autoplay
    std::vector<int> levels;             // --levels
    double chaos = 0;                    // --chaos: random player input mixed into a headless autoplay
    bool gamepad = false;                // --gamepad: a headless autoplay played on SDL's virtual game controller
    bool adGapGiven = false;             // --ad-gap was given (a player's window caps the gap otherwise)
    bool noVsync = false;                // --no-vsync
    bool mute = false;                   // --mute
    WindowOptions window;                // the window's size, script, screenshots, frame report
    bool check = false;                  // `check`: the level checker
    std::vector<std::string> checkFolders;  // the folders it checks (none: the game's own)

    std::string firstScene() const { return scene.empty() ? Game::kFirstScene : scene; }
};

// Reads the command line into `options`; returns the exit status when the line itself is all
// there is to do (--help, --version, a malformed or refused option), else nothing.
std::optional<int> parseCommandLine(int argc, char** argv, CliOptions& options);
