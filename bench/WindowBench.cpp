// The game in a window at 1280 x 720 under Xvfb with Mesa's software OpenGL, its rasteriser on
// four threads (LP_NUM_THREADS=4 unless the caller sets it): start-up time from launch to the
// first drawn frame of the main menu, then for each of the twelve levels (level 1 on foot from
// the menu by a script, the others by the autoplay: level 6 driving through the town, level 7
// dancing, the rest once their play shows) frames per second and frame times (median, 99th
// percentile) over five seconds with the HUD, and resident memory.
// Goals: start-up under 0.5 s, 60 fps sustained with p99 under 16.7 ms, under 200 MB.
//   build/bench/bench/window_bench [--levels 1,6,7]   (tools/bench.sh window_bench)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/window/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {
long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
struct Figures {
    long long launched = 0, firstMenu = 0;
    long rss = 0, peak = 0;
    std::vector<double> frames;
};

// Runs the game with those arguments on the display, its log kept out of the figures; true when
// it exits 0 (or, with anyStatus, when it exits by itself at all: an autoplay that the script
// stops before its level ends says so and exits 1).
bool runGame(const XvfbDisplay& display, std::vector<std::string> args, long long* launched, bool anyStatus) {
    args.insert(args.begin(), {BUSYDAY_EXE, "--mute"});
    std::vector<std::string> env{"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    if (launched) *launched = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::printf("window_bench: cannot start %s\n", argv[0]);
        return false;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && !anyStatus)) {
        std::printf("window_bench: the game's run failed (status %d)\n", status);
        return false;
    }
    return true;
}

// Plays a window script (beside the autoplay of one level, or from the bench's data folder) and
// reads its frame report.
bool measure(const XvfbDisplay& display, const fs::path& dir, const std::string& script, int autoplayLevel, Figures& out) {
    const std::string report = (dir / "report.txt").string();
    fs::remove(report);
    std::vector<std::string> args{"--no-vsync", "--script", script, "--frame-report", report};
    if (autoplayLevel) args.insert(args.end(), {"--autoplay", "--levels", std::to_string(autoplayLevel)});
    else args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    if (!runGame(display, args, &out.launched, autoplayLevel != 0)) return false;
    std::ifstream in(report);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "first_menu_frame_ns") words >> out.firstMenu;
        else if (key == "rss_kb") words >> out.rss;
        else if (key == "peak_rss_kb") words >> out.peak;
        else if (key == "frame_ms")
            for (double ms; words >> ms;) out.frames.push_back(ms);
    }
    return true;
}

void printFigures(const char* what, const Figures& f) {
    double total = 0;
    for (double ms : f.frames) total += ms;
    std::printf("%s at 1280 x 720, software GL: %zu frames in %.2f s, %.1f fps (goal 60)\n", what, f.frames.size(), total / 1000,
                f.frames.size() / (total / 1000));
    std::printf("  frame time: median %.2f ms, p99 %.2f ms, worst %.2f ms (goal p99 under 16.7 ms)\n", percentile(f.frames, 0.5),
                percentile(f.frames, 0.99), percentile(f.frames, 1.0));
    std::printf("  memory: %.1f MB resident at the end, %.1f MB at the peak (goal under 200 MB)\n", f.rss / 1024.0, f.peak / 1024.0);
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<int> only;  // the levels to play, all when empty
    if (argc == 3 && std::string(argv[1]) == "--levels") {
        std::istringstream list(argv[2]);
        for (std::string n; std::getline(list, n, ',');) only.push_back(std::atoi(n.c_str()));
    }
    setenv("LP_NUM_THREADS", "4", 0);
    std::printf("rasteriser threads (LP_NUM_THREADS): %s\n", std::getenv("LP_NUM_THREADS"));
    XvfbDisplay display;
    std::string why;
    if (!display.start(1280, 720, why)) {
        std::printf("window_bench: %s\n", why.c_str());
        return 1;
    }
    fs::path dir = fs::temp_directory_path() / ("busyday-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    const std::string scripts = BENCH_SCRIPTS;
    struct Level {
        int number;
        std::string what;
        const char* script;
        int autoplayLevel;  // 0: the script plays from the menu itself
    };
    std::vector<Level> levels{{1, "level 1 on foot", "window_level1.script", 0}};
    for (int n = 2; n <= 12; ++n) {
        if (n == 6) levels.push_back({6, "level 6 driving in the town", "window_level6.script", 6});
        else if (n == 7) levels.push_back({7, "level 7 dancing", "window_level7.script", 7});
        else levels.push_back({n, "level " + std::to_string(n), "window_level.script", n});
    }
    int failed = 0;
    bool first = true;
    for (const Level& l : levels) {
        if (failed) break;
        if (!only.empty() && std::find(only.begin(), only.end(), l.number) == only.end()) continue;
        Figures f;
        if (!measure(display, dir, scripts + "/" + l.script, l.autoplayLevel, f)) {
            failed = 1;
        } else if (f.frames.empty() || !f.firstMenu) {
            std::printf("window_bench: the report of %s has no frames\n", l.what.c_str());
            failed = 1;
        } else {
            if (first) std::printf("start-up to the first drawn menu frame: %.0f ms (goal under 500 ms)\n", (f.firstMenu - f.launched) / 1e6);
            first = false;
            printFigures(l.what.c_str(), f);
        }
    }
    fs::remove_all(dir);
    return failed;
}
