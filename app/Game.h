#pragma once
// One run of the game with its services: the engine, the scene library, and the platform
// back ends (store, ads, audio, physics, …) that a window or a headless run needs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/PlatformServices.h"
#include "engine/core/UIEventStage.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"

struct GameOptions {
    std::vector<std::string> sceneFolders;  // searched in order; the shipped folder is added last
    std::string dataDir;                    // the progress store's folder (empty: in memory)
    std::vector<int> rewardedAvailable;     // rewarded ad placements offered from the start
    bool echoLog = false;                   // write the log to stderr as it grows
    uint32_t seed = 12345;
    const ComponentRegistry* extraTypes = nullptr;  // test components
};

class Game {
public:
    explicit Game(const GameOptions& options);
    ~Game();

    Engine& engine() { return *engine_; }
    Run& run() { return engine_->run(); }
    const GameOptions& options() const { return options_; }
    void frame(double dt) { engine_->frame(dt); }
    PlatformServices& services() { return *services_; }
    PhysicsWorld& physics() { return *physics_; }
    NavWorld& navigation() { return *navigation_; }

    // The scene a run of the game opens on.
    static constexpr const char* kFirstScene = "Splash";

private:
    GameOptions options_;
    ComponentRegistry types_;
    UIEventStage uiEvents_;  // outlives the engine that calls it
    std::shared_ptr<PhysicsWorld> physics_;  // also served by the run to its colliders
    std::shared_ptr<NavWorld> navigation_;   // and this to its agents
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<PlatformServices> services_;
};

// $XDG_DATA_HOME/busyday, else ~/.local/share/busyday.
std::string defaultDataDir();
