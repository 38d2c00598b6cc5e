// The game in a window at 1280 x 720 under Xvfb with Mesa's software OpenGL: start-up time
// from launch to the first drawn frame of the main menu, frames per second and frame times
// (median, 99th percentile) over five seconds of level 1 with its HUD, and resident memory.
// Goals: start-up under 0.5 s, 60 fps sustained with p99 under 16.7 ms, under 200 MB.
//   build/bench/bench/window_bench   (tools/bench.sh window_bench)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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
}  // namespace

int main() {
    XvfbDisplay display;
    std::string why;
    if (!display.start(1280, 720, why)) {
        std::printf("window_bench: %s\n", why.c_str());
        return 1;
    }
    fs::path dir = fs::temp_directory_path() / ("busyday-bench-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    const std::string report = (dir / "report.txt").string();
    std::vector<std::string> args{BUSYDAY_EXE, "--mute", "--no-vsync", "--data-dir", (dir / "data").string(),
                                  "--script", BENCH_SCRIPT, "--frame-report", report};
    std::vector<std::string> env{"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // The game's own log would only crowd the figures.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    const long long launched = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) {
        std::printf("window_bench: cannot start %s\n", argv[0]);
        return 1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("window_bench: the game's run failed (status %d)\n", status);
        return 1;
    }

    std::ifstream in(report);
    long long firstMenu = 0;
    long rss = 0, peak = 0;
    std::vector<double> frames;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "first_menu_frame_ns") words >> firstMenu;
        else if (key == "rss_kb") words >> rss;
        else if (key == "peak_rss_kb") words >> peak;
        else if (key == "frame_ms")
            for (double ms; words >> ms;) frames.push_back(ms);
    }
    fs::remove_all(dir);
    if (frames.empty() || !firstMenu) {
        std::printf("window_bench: the report has no frames\n");
        return 1;
    }
    double total = 0;
    for (double f : frames) total += f;
    std::printf("start-up to the first drawn menu frame: %.0f ms (goal under 500 ms)\n", (firstMenu - launched) / 1e6);
    std::printf("level 1 at 1280 x 720, software GL: %zu frames in %.2f s, %.1f fps (goal 60)\n", frames.size(), total / 1000,
                frames.size() / (total / 1000));
    std::printf("frame time: median %.2f ms, p99 %.2f ms, worst %.2f ms (goal p99 under 16.7 ms)\n", percentile(frames, 0.5),
                percentile(frames, 0.99), percentile(frames, 1.0));
    std::printf("memory: %.1f MB resident at the end, %.1f MB at the peak (goal under 200 MB)\n", rss / 1024.0, peak / 1024.0);
    return 0;
}
