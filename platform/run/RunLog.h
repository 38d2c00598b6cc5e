#pragma once
// The run's log: the game's plain lines and the engine's errors, kept in order; a run can
// echo each line as it is written (to stderr, for playtests with --log).
#include <exception>
#include <functional>
#include <string>
#include <vector>

// Runs one engine-to-game call: a dead reference (MissingReference) or another fault stops
// only this call, with one error line in the log that `logOf()` gives. The log is looked up
// only after a fault, so a loop of such calls keeps nothing more live across each call.
template <class F, class LogOf>
void guardedCall(F&& f, LogOf&& logOf) {
    try {
        f();
    } catch (const std::exception& e) {
        logOf().error(e.what());
    }
}

class RunLog {
public:
    void write(std::string line);
    void error(const std::string& what) { write("error: " + what); }
    const std::vector<std::string>& lines() const { return lines_; }
    void setEcho(std::function<void(const std::string&)> echo) { echo_ = std::move(echo); }

    // An engine-to-game call guarded as above, its faults written here.
    template <class F>
    void guarded(F&& f) {
        guardedCall(f, [this]() -> RunLog& { return *this; });
    }

private:
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> echo_;
};
