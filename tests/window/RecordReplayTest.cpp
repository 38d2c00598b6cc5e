// A person's run in a window, recorded with --record, replays headless with --replay to the
// same log (the window keeps its own in busyday.log in the data folder), byte for byte, and
// again the same on a second replay. The window runs under Xvfb
// with Mesa's software OpenGL; exits 77 (skipped) without Xvfb.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/window/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {
constexpr int kSkipped = 77;

// The run's own log: a headless run adds a "scene NAME" line as each scene takes over.
std::string logOf(const std::string& headless) {
    std::istringstream in(headless);
    std::string out;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("scene ", 0) != 0) out += line + "\n";
    return out;
}

std::string contents(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

int main() {
    XvfbDisplay display;
    std::string why;
    if (!display.start(1280, 720, why)) {
        std::printf("record/replay test skipped: %s\n", why.c_str());
        return kSkipped;
    }
    const fs::path dir = fs::temp_directory_path() / ("busyday-record-" + std::to_string(getpid()));
    fs::create_directories(dir);
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The window's system libraries (the GL driver, D-Bus under SDL) keep memory to the end,
    // which a sanitizer build's leak check would blame on the game.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", ((asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0").c_str(), 1);

    const std::string recording = (dir / "run.rec").string();
    ChildResult window = runChild({BUSYDAY_EXE, "--mute", "--data-dir", (dir / "data").string(), "--record", recording, "--script", WINDOW_SCRIPT}, dir);
    ChildResult first = runChild({BUSYDAY_EXE, "--headless", "--replay", recording}, dir);
    ChildResult second = runChild({BUSYDAY_EXE, "--headless", "--replay", recording}, dir);

    const std::string windowLog = contents(dir / "data" / "busyday.log");
    int failures = 0;
    auto check = [&](bool ok, const std::string& what) {
        if (ok) return;
        std::printf("record/replay test: %s\n", what.c_str());
        ++failures;
    };
    check(window.status == 0, "expected the window script to run through (exit 0), got " + std::to_string(window.status) + ": " + window.err);
    check(windowLog.find("Level1\n") != std::string::npos, "expected the window run to reach level 1: " + windowLog);
    check(window.err.find("Level1") == std::string::npos, "expected the window's terminal to show only warnings and errors: " + window.err);
    check(first.status == 0 && second.status == 0, "expected both replays to run through: " + first.err + second.err);
    check(logOf(first.err) == windowLog, "expected the replay's log to be the window run's:\n--- window\n" + windowLog + "--- replay\n" + logOf(first.err));
    check(second.err == first.err, "expected a second replay to give the same log as the first");
    if (failures == 0) fs::remove_all(dir);
    else std::printf("record/replay test: files kept in %s\n", dir.c_str());
    std::printf("record/replay test: %s\n", failures ? "failed" : "passed");
    return failures ? 1 : 0;
}
