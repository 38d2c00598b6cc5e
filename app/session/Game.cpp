/*
 * Puts together one run of the game and drives it frame by frame. The constructor merges the
 * component types, builds the engine on them, adds the stages and gives the run its services; the
 * platform services and the player's input come last because they need the engine's run. A
 * recording takes down the settings, progress and controls the run starts with, then frame times
 * and inputs, and restoreProgress puts the progress and controls back for a replay.
 */
#include "app/session/Game.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/session/ComponentTypes.h"
#include "art/GameArt.h"
#include "app/session/Recording.h"
#include "engine/core/GamePaths.h"
#include "engine/services/BindingsJson.h"
#include "platform/services/DeveloperOptions.h"
#include "app/session/LogSink.h"

Game::Game(const GameOptions& options)
    : options_(options), types_(componentTypesWith(options.extraTypes)), art_(gameArt()) {
    std::vector<std::string> folders = options.sceneFolders;
    folders.push_back(shippedScenesFolder());
    engine_ = std::make_unique<Engine>(types_, folders);
    engine_->setRefugeScene(kMenuScene);
    engine_->addStage(&uiEvents_);
    physics_ = std::make_shared<PhysicsWorld>();
    engine_->addStage(physics_.get());
    navigation_ = std::make_shared<NavWorld>();
    engine_->addStage(navigation_.get());
    Run& run = engine_->run();
    // One PhysicsWorld is served under two interfaces, here and as VehiclePhysics, so cars and
    // colliders share the same world.
    run.services().provide<PhysicsScene>(physics_);
    run.services().provide<NavigationScene>(navigation_);
    run.services().provide<VehiclePhysics>(physics_);
    run.random().seed(options.seed);
    run.services().provide<DeveloperOptions>(std::make_shared<DeveloperOptions>(DeveloperOptions{options.debugKeys}));
    using Terminal = LogSink::Terminal;
    // echoLog wins when both flags are set, as everything includes the problems.
    const Terminal terminal = options.echoLog ? Terminal::Everything : options.echoProblems ? Terminal::Problems : Terminal::Nothing;
    if (terminal != Terminal::Nothing || !options.logFile.empty()) {
        logSink_ = std::make_shared<LogSink>(options.logFile, terminal);
        // The callback holds its own share of the sink, so the run can still log after Game has
        // let go of logSink_, which is destroyed before the engine.
        run.log().setEcho([sink = logSink_](const std::string& line) { sink->write(line); });
    }
    services_ = std::make_unique<PlatformServices>(*engine_, options.dataDir, options.rewardedAvailable);
    services_->ads->setInterstitialGap(options.interstitialGap);
    input_ = std::make_unique<PlayerInput>(run, *services_->ads, *services_->device);
    // The input joins the stages last because it is built from the ads and device services, which
    // did not exist when the others were added.
    engine_->addStage(input_.get());
}

Game::~Game() {
    // While the run and its log are whole: what the disk refused is tried once more, and what
    // still cannot be saved is said.
    services_->store->finish();
}

void Game::frame(double dt) {
    // The writer gets the real dt even in the background: for a frame of 0.016 it is told 0.016
    // while the engine gets 0.
    if (recording_) recording_->frame(dt);
    // In the background the game's time holds, as a phone's does.
    engine_->frame(services_->device->inBackground() ? 0 : dt);
}

bool Game::startRecording(const std::string& file, const std::string& firstScene, std::string& error) {
    RecordingStart start;
    start.version = BUSYDAY_VERSION;
    start.seed = options_.seed;
    start.firstScene = firstScene;
    for (const std::string& folder : options_.sceneFolders) {
        std::error_code ec;
        const std::filesystem::path whole = std::filesystem::absolute(folder, ec);
        // A relative folder is stored whole, so it still points to the same place from another
        // working directory. If it cannot be resolved, it is stored as given.
        start.sceneFolders.push_back(ec ? folder : whole.string());
    }
    start.rewardedAvailable = options_.rewardedAvailable;
    start.interstitialGap = options_.interstitialGap;
    start.debugKeys = options_.debugKeys;
    if (const nlohmann::json controls = bindingsJson(services_->settings->bindings()); !controls.empty()) start.bindings = controls.dump();
    {
        Run::Scope scope(run());
        start.progress = services_->store->entries();
    }
    // A recording that cannot be written says so once and costs the run nothing else.
    const auto say = [](const std::string& line) { std::fprintf(stderr, "busyday: %s\n", line.c_str()); };
    recording_ = RecordingWriter::open(file, start, say, error);
    if (!recording_) return false;
    // The callback holds a plain pointer, so recording_ must stay in place while inputs can
    // arrive.
    input_->watch([w = recording_.get()](const InputEvent& e) { w->input(e); });
    return true;
}

// A run without a recording counts as success.
bool Game::finishRecording() { return !recording_ || recording_->finish(); }

void Game::sayWhereSaved(bool logInDataFolder) {
    // What the file holds so far, its end line after it, before anyone reads it.
    finishRecording();
    if (recording_) std::fprintf(stderr, "busyday: the recording of this run is in %s\n", recording_->file().c_str());
    const std::filesystem::path log = std::filesystem::path(options_.dataDir) / kLogFile;
    std::error_code ec;
    if (logInDataFolder && !options_.dataDir.empty() && std::filesystem::is_regular_file(log, ec))
        std::fprintf(stderr, "busyday: the log of this run is in %s\n", std::filesystem::absolute(log, ec).c_str());
}

void Game::restoreProgress(const RecordingStart& start) {
    Run::Scope scope(run());
    // Recorded values overwrite those under the same keys; other keys in the store are left alone.
    for (const auto& [key, value] : start.progress) services_->store->setInt(key, value);
    // The recorded player's controls, for this run only: the replaying player's file keeps theirs.
    std::string why;
    if (!start.bindings.empty())
        if (std::optional<Bindings> b = bindingsFromJson(nlohmann::json::parse(start.bindings, nullptr, false), why))
            *services_->settings->runBindings() = *b;
}

// An empty variable counts as unset. XDG_DATA_HOME=/data gives /data/busyday; with neither
// variable, the folder is .busyday in the working directory.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/busyday";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/busyday";
    return ".busyday";
}
