/*
 * Wires one run together: the engine is built from the scene folders, UI events, physics and
 * navigation join it as stages in that order, and the run hands the two worlds out as services.
 * PlatformServices comes last because it takes the finished engine.
 */
#include "app/Game.h"

#include <cstdio>
#include <cstdlib>

#include "app/ComponentTypes.h"

Game::Game(const GameOptions& options) : options_(options), types_(componentTypesWith(options.extraTypes)) {
    std::vector<std::string> folders = options.sceneFolders;
    folders.push_back(shippedScenesFolder());
    engine_ = std::make_unique<Engine>(types_, folders);
    engine_->addStage(&uiEvents_);
    physics_ = std::make_shared<PhysicsWorld>();
    engine_->addStage(physics_.get());
    navigation_ = std::make_shared<NavWorld>();
    engine_->addStage(navigation_.get());
    Run& run = engine_->run();
    run.provide<PhysicsScene>(physics_);
    run.provide<NavigationScene>(navigation_);
    run.provide<VehiclePhysics>(physics_);
    run.seed(options.seed);
    if (options.echoLog) run.echo = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    services_ = std::make_unique<PlatformServices>(*engine_, options.dataDir, options.rewardedAvailable);
}

Game::~Game() = default;

std::string defaultDataDir() {
    // An empty variable counts as unset: XDG_DATA_HOME="" with HOME=/home/a gives
    // /home/a/.local/share/busyday.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/busyday";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/busyday";
    return ".busyday";
}
