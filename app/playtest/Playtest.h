#pragma once
// Runs playtest scripts (docs/playtest.md) against the headless game: each file is a fresh run,
// each `expect` (and each `press`) is a check, failures print as FILE:LINE: expected …, got ….
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/session/Game.h"
#include "app/playtest/PlaytestCommand.h"
#include "app/playtest/ScriptPath.h"
#include "app/playtest/ScriptWords.h"

// The run options of the command line, carried whole into each script's run. An empty dataDir
// gives each run a fresh temporary folder.
struct PlaytestOptions : GameOptions {
    std::string firstScene = Game::kFirstScene;  // where a run opens unless it starts with `load`
    long long maxFrames = -1;  // past this many frames a run is a script error (fuzzing); -1: none
};

class Playtest {
public:
    Playtest(const Script& script, const PlaytestOptions& options);
    ~Playtest();
    // Runs every line; returns 0, 1 (a check failed) or 2 (malformed script).
    int run();
    int passed() const { return passed_; }
    int failed() const { return failed_; }
    const std::vector<std::string>& failures() const { return failures_; }

    // ---- for commands ----------------------------------------------------------------
    Game& game() { return *game_; }
    Run& gameRun() { return game_->run(); }
    void frames(int n);
    double frameTime() const { return dt_; }
    void setFrameTime(double dt) { dt_ = dt; }
    void check(bool ok, const std::string& expected, const std::string& got);

    ScenePaths paths() { return ScenePaths(gameRun()); }
    SceneObject& object(const ObjectPath& path) { return paths().object(path); }
    // The first component of type T on the object at `path`.
    template <class T>
    T& component(const ObjectPath& path) {
        T* c = object(path).GetComponent<T>();
        if (!c) throw LookupError{path.text + " has no " + T::kTypeName};
        return *c;
    }

    // What a command keeps from one line to the next (the log cursor, where an `enter` started):
    // one T per script, made on first use, dropped before the game is.
    template <class T>
    T& state() {
        std::shared_ptr<void>& slot = state_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

private:
    bool checkLines();
    void startRun();
    void openGame();

    Script script_;
    PlaytestOptions options_;
    std::vector<const PlaytestCommand*> commands_;  // one for each line
    std::string dataDir_;
    bool ownDataDir_ = false;
    std::unique_ptr<Game> game_;
    std::map<std::type_index, std::shared_ptr<void>> state_;
    const ScriptLine* line_ = nullptr;
    double dt_ = 0.0166667;
    long long framesRun_ = 0;
    int passed_ = 0, failed_ = 0;
    std::vector<std::string> failures_;
};

// busyday --play FILE…: runs each file, prints failures and the closing count line.
int runPlaytests(const std::vector<std::string>& files, const PlaytestOptions& options);
