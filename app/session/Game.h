#pragma once
// One run of the game with its services: the engine, the scene library, and the platform
// back ends (store, ads, audio, physics, …) that a window or a headless run needs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/art/ArtCatalogue.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/PlatformServices.h"
#include "engine/core/UIEventStage.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/PlayerInput.h"

class RecordingWriter;
struct RecordingStart;

class LogSink;

struct GameOptions {
    std::vector<std::string> sceneFolders;  // searched in order; the shipped folder is added last
    std::string dataDir;                    // the progress store's folder (empty: in memory)
    std::vector<int> rewardedAvailable;     // rewarded ad placements offered from the start
    int interstitialGap = 0;                // least seconds between two interstitials shown (0: every one)
    bool echoLog = false;                   // write the log to stderr as it grows
    bool echoProblems = false;              // or only its warnings and errors
    std::string logFile;                    // where every line also goes (empty: nowhere)
    uint32_t seed = 12345;
    bool debugKeys = false;                 // releasing 0 fails the level, 1 wins it (playtests, --debug-keys)
    const ComponentRegistry* extraTypes = nullptr;  // test components
};

class Game {
public:
    explicit Game(const GameOptions& options);
    ~Game();

    Engine& engine() { return *engine_; }
    Run& run() { return engine_->run(); }
    const GameOptions& options() const { return options_; }
    void frame(double dt);
    PlatformServices& services() { return *services_; }
    PlayerInput& input() { return *input_; }
    PhysicsWorld& physics() { return *physics_; }
    NavWorld& navigation() { return *navigation_; }
    // What the engine draws and plays of the game's own: its sprites, icon, textures and sounds.
    const ArtCatalogue& art() const { return art_; }

    // Records the run from here on (call it before the first scene): its start, then each
    // frame's time and the player's inputs before it. False, with the reason, when the file
    // cannot be written.
    bool startRecording(const std::string& file, const std::string& firstScene, std::string& error);
    // Ends the recording (its end line, the file closed); false when the file does not hold
    // the whole run, which the writer has said.
    bool finishRecording();
    // For a report of an error the game cannot go on from: where this run's recording is and,
    // for a run that logs to its data folder (a window's), its log. The recording ends here.
    void sayWhereSaved(bool logInDataFolder);
    // Starts where a recording started: its saved progress in this run's store.
    void restoreProgress(const RecordingStart& start);

    // The scene a run of the game opens on.
    static constexpr const char* kFirstScene = "Splash";
    // The log a window run keeps in its data folder.
    static constexpr const char* kLogFile = "busyday.log";
    // Where the game goes when the scene it was loading is refused.
    static constexpr const char* kMenuScene = "Menu";

private:
    GameOptions options_;
    ComponentRegistry types_;
    const ArtCatalogue& art_;
    UIEventStage uiEvents_;  // outlives the engine that calls it
    std::shared_ptr<PhysicsWorld> physics_;  // also served by the run to its colliders
    std::shared_ptr<NavWorld> navigation_;   // and this to its agents
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PlatformServices> services_;
    std::unique_ptr<PlayerInput> input_;
    std::unique_ptr<RecordingWriter> recording_;
    std::shared_ptr<LogSink> logSink_;
};

// $XDG_DATA_HOME/busyday, else ~/.local/share/busyday.
std::string defaultDataDir();
