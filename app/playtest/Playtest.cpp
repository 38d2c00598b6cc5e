/*
 * Plays one script against a game of its own and counts the checks that pass and fail. Each line
 * is matched to a command and its words are checked before the game is made, so a line that does
 * not fit ends the run with status 2 before any frame. The lines then run in order, and their
 * commands act back on the Playtest they are handed: they advance frames, reach the game and
 * report checks. runPlaytests repeats this for a list of files and folds the results into one exit
 * status.
 */
#include "app/playtest/Playtest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Data.h"
#include "platform/run/Run.h"

namespace fs = std::filesystem;

Playtest::Playtest(const Script& script, const PlaytestOptions& options) : script_(script), options_(options) {}

Playtest::~Playtest() {
    state_.clear();  // it may hold references into the game
    game_.reset();
    // Only a folder made by startRun goes; one named in the options stays. The error code keeps a
    // failed removal from throwing out of the destructor.
    if (ownDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

// Fills commands_ so that commands_[i] belongs to script_.lines[i], which run() relies on. Stops
// at the first bad line.
bool Playtest::checkLines() {
    const PlaytestCommands& table = playtestCommands();
    for (const ScriptLine& l : script_.lines) {
        const PlaytestCommand* c = table.find(l);
        try {
            if (!c) throw ScriptError{"unknown command " + quoted(table.nameOf(l))};
            CommandWords(*c, l).check();
        } catch (const ScriptError& e) {
            std::printf("%s:%d: %s\n", script_.file.c_str(), l.number, e.message.c_str());
            return false;
        }
        commands_.push_back(c);
    }
    return true;
}

void Playtest::startRun() {
    PlaytestOptions g = options_;
    // A playtest is a developer's run: the debug keys work in every script.
    g.debugKeys = true;
    if (g.dataDir.empty()) {
        // A TMPDIR that names no folder must not stop the run: /tmp then, else progress in memory.
        std::error_code ec;
        const fs::path temporary = fs::temp_directory_path(ec);
        std::string tmpl = ((ec ? fs::path("/tmp") : temporary) / "busyday-play-XXXXXX").string();
        // mkdtemp writes the folder's name over the X's in tmpl. If it fails, dataDir stays empty
        // and nothing is owned.
        if (char* made = mkdtemp(tmpl.data())) {
            g.dataDir = made;
            ownDataDir_ = true;
        }
    }
    dataDir_ = g.dataDir;
    game_ = std::make_unique<Game>(g);
}

// A scene that does not load counts as a failed check, not a script error: the lines still run.
void Playtest::openGame() {
    std::string err;
    if (game_->engine().loadScene(options_.firstScene, &err)) return;
    ++failed_;
    std::string msg = script_.file + ": expected the game to start, got " + err;
    failures_.push_back(msg);
    std::printf("%s\n", msg.c_str());
}

int Playtest::run() {
    if (!script_.error.empty()) {
        std::printf("%s\n", script_.error.c_str());
        return 2;
    }
    if (!checkLines()) return 2;
    startRun();
    // Setup commands may come before the game opens; the first other command decides whether
    // the run opens the way the game does or with a scene of its own.
    size_t firstAction = 0;
    while (firstAction < commands_.size() && (commands_[firstAction]->flags & kSetup)) ++firstAction;
    // With `seed 1` then `load A`, firstAction is 1 and the load opens the scene; with `seed 1`
    // then `frames 5`, openGame runs just before the frames.
    bool opened = firstAction < commands_.size() && (commands_[firstAction]->flags & kOpensScene);
    for (size_t i = 0; i < script_.lines.size(); ++i) {
        if (i == firstAction && !opened) {
            openGame();
            opened = true;
        }
        const ScriptLine& l = script_.lines[i];
        line_ = &l;
        try {
            Run::Scope scope(game_->run());
            commands_[i]->run(*this, CommandWords(*commands_[i], l));
        } catch (const ScriptError& e) {
            std::printf("%s:%d: %s\n", script_.file.c_str(), l.number, e.message.c_str());
            return 2;
        } catch (const LookupError& e) {
            check(false, "a valid target", e.message);
        } catch (const DataError& e) {
            check(false, "a valid value", e.message);
        }
    }
    // Still unopened here means the script had nothing but setup commands, or no lines.
    if (!opened) openGame();
    return failed_ ? 1 : 0;
}

void Playtest::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // The limit is for the whole run, not one call: with a maximum of 10 and 8 frames done,
        // `frames 5` runs two more and throws.
        if (options_.maxFrames >= 0 && framesRun_ >= options_.maxFrames)
            throw ScriptError{"more than " + std::to_string(options_.maxFrames) + " frames in one run"};
        ++framesRun_;
        game_->frame(dt_);
    }
}

void Playtest::check(bool ok, const std::string& expected, const std::string& got) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    std::string msg = script_.file + ":" + std::to_string(line_ ? line_->number : 0) + ": expected " + expected + ", got " + got;
    failures_.push_back(msg);
    std::printf("%s\n", msg.c_str());
}

int runPlaytests(const std::vector<std::string>& files, const PlaytestOptions& options) {
    int passed = 0, failed = 0, status = 0;
    for (auto& f : files) {
        Playtest p(readScript(f), options);
        int s = p.run();
        passed += p.passed();
        failed += p.failed();
        // The worst status wins: 1, 2, 1 gives 2. Later files still run, and the checks of a
        // broken script still count.
        if (s == 2)
            status = 2;
        else if (s == 1 && status == 0)
            status = 1;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    std::fflush(stdout);
    return status;
}
