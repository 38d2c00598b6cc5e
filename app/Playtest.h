#pragma once
// Runs playtest scripts against the headless game: each file is a fresh run, each `expect` (and
// each `press`) is a check, failures print as FILE:LINE: expected …, got ….
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/PlaytestScript.h"

class Playtest;

// A script whose words do not fit a command: exit status 2.
struct ScriptError {
    std::string message;
};
// A path or field that the running game does not have: the check (or step) fails.
struct LookupError {
    std::string message;
};

struct PlaytestCommand {
    size_t minWords = 0, maxWords = 0;  // words after the command name
    std::function<void(Playtest&, const ScriptLine&)> run;
    // Optional extra check of the words before the script runs.
    std::function<std::string(const ScriptLine&)> validate;
};

// Command table. A command is named by its first word, or "expect KIND" for checks.
class PlaytestCommands {
public:
    void add(const std::string& name, PlaytestCommand c) { table_[name] = std::move(c); }
    const PlaytestCommand* find(const ScriptLine& line, size_t& nameWords) const;

private:
    std::map<std::string, PlaytestCommand> table_;
};

const PlaytestCommands& playtestCommands();
// Each group of commands registers itself in playtestCommands() (Playtest.cpp).
void addCoreCommands(PlaytestCommands& t);
void addLogCommands(PlaytestCommands& t);
void addUICommands(PlaytestCommands& t);
void addServicesCommands(PlaytestCommands& t);
void addPhysicsCommands(PlaytestCommands& t);

struct PlaytestOptions {
    std::vector<std::string> sceneFolders;
    std::string dataDir;  // empty: a fresh temporary folder per run
    std::vector<int> rewardedAvailable;  // --ads-available
    bool echoLog = false;
    const ComponentRegistry* extraTypes = nullptr;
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
    const ScriptLine& line() const { return *line_; }
    void frames(int n);
    double frameTime() const { return dt_; }
    void setFrameTime(double dt) { dt_ = dt; }
    void check(bool ok, const std::string& expected, const std::string& got);
    size_t& logCursor() { return logCursor_; }
    size_t& soundCursor() { return soundCursor_; }
    size_t& adsCursor() { return adsCursor_; }
    const std::string& dataDir() const { return dataDir_; }

    // Paths of the playtest format: root paths, */Name, @Type, @Type.field[i], &TAG, then
    // /Name, /#i and /.. steps.
    SceneObject* object(const std::string& path);
    struct Member {
        Component* component = nullptr;
        std::string name;
    };
    // "PATH:Component.name" or "@Type.name".
    Member member(const std::string& address);
    Data value(const ScriptWord& w);  // a word as data: true/false, numbers, text, [..] or {..}
    template <class T>
    T* component(const std::string& path) {
        SceneObject* o = object(path);
        T* c = o->GetComponent<T>();
        if (!c) throw LookupError{path + " has no " + T::kTypeName};
        return c;
    }
    Component* componentByType(SceneObject& o, const std::string& type);
    Component* theActive(const std::string& type);

private:
    void startRun();
    // The one active object that matches; none or several is a lookup error.
    SceneObject* theOneActive(const std::string& path, const std::string& what,
                              const std::function<bool(const SceneObject&)>& matches);
    Data fieldValue(Component& c, const std::string& field, std::string& pathRest);

    Script script_;
    PlaytestOptions options_;
    std::string dataDir_;
    bool ownDataDir_ = false;
    std::unique_ptr<Game> game_;
    const ScriptLine* line_ = nullptr;
    double dt_ = 0.0166667;
    int passed_ = 0, failed_ = 0;
    std::vector<std::string> failures_;
    size_t logCursor_ = 0, soundCursor_ = 0, adsCursor_ = 0;
};

// busyday --play FILE…: runs each file, prints failures and the closing count line.
int runPlaytests(const std::vector<std::string>& files, const PlaytestOptions& options);
