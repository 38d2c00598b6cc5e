// The game in a window, under Xvfb with Mesa's software OpenGL: a window script clicks through
// the game as a person would, and the screenshots it saves must show something (not a blank
// screen), and the named pairs of them must differ (a click changed what is shown). Exits 77
// (skipped) without Xvfb.
//   window_test SCRIPT SHOTS PAIRS [GAME ARGS…]
// SHOTS: the screenshot names, "a,b,c"; a name may end in "+" (the middle ninth of the picture,
// the scene away from the HUD, must show something too: not a view into one flat wall), then in
// "<N" or ">N" (that middle's mean brightness, 0 to 255, must be below or above N: night looks
// dark); PAIRS: "a:b:N,…", the mean difference of each pair's pixels must exceed N (of 255); GAME
// ARGS go to busyday (--scenes DIR --scene NAME).
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "tests/window/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {
constexpr int kSkipped = 77;
int failures = 0;

void check(bool ok, const std::string& what) {
    if (ok) return;
    std::printf("window test: %s\n", what.c_str());
    ++failures;
}

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
};

Image load(const fs::path& p) {
    Image im;
    int n = 0;
    unsigned char* data = stbi_load(p.c_str(), &im.w, &im.h, &n, 3);
    if (!data) return {};
    im.rgb.assign(data, data + static_cast<size_t>(im.w) * static_cast<size_t>(im.h) * 3);
    stbi_image_free(data);
    return im;
}

struct Look {
    size_t colours = 0;
    double mean = 0, spread = 0;  // of the brightness
};

// What a part of the picture shows: its colours (to 5 bits each) and the spread of brightness.
Look lookOf(const Image& im, int x0, int y0, int x1, int y1) {
    std::set<int> colours;
    double sum = 0, sum2 = 0;
    size_t pixels = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(im.w) + static_cast<size_t>(x)) * 3;
            int r = im.rgb[i], g = im.rgb[i + 1], b = im.rgb[i + 2];
            colours.insert((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
            double l = 0.3 * r + 0.59 * g + 0.11 * b;
            sum += l;
            sum2 += l * l;
            ++pixels;
        }
    Look look;
    if (!pixels) return look;
    look.colours = colours.size();
    look.mean = sum / static_cast<double>(pixels);
    look.spread = std::sqrt(std::max(0.0, sum2 / static_cast<double>(pixels) - look.mean * look.mean));
    return look;
}

// A blank frame is one colour or nearly: count colours and the spread of brightness.
void checkDrawn(const std::string& what, const Look& look) {
    check(look.colours >= 40, what + ": expected a drawn screen, got " + std::to_string(look.colours) + " colours");
    check(look.spread > 8, what + ": expected a drawn screen, got a brightness spread of " + std::to_string(look.spread));
}

// A screenshot's name with what its middle must show: "pan+", "night+<60".
struct ShotSpec {
    std::string name;
    bool middleDrawn = false;
    double below = 256, above = -1;
};

ShotSpec shotSpec(const std::string& word) {
    ShotSpec s;
    const size_t bound = word.find_first_of("<>");
    s.name = word.substr(0, bound);
    if (!s.name.empty() && s.name.back() == '+') {
        s.middleDrawn = true;
        s.name.pop_back();
    }
    if (bound != std::string::npos) (word[bound] == '<' ? s.below : s.above) = std::stod(word.substr(bound + 1));
    return s;
}

void checkShot(const ShotSpec& spec, const Image& im, int width, int height) {
    check(im.w == width && im.h == height, spec.name + ": expected a " + std::to_string(width) + " x " + std::to_string(height) +
                                               " picture, got " + std::to_string(im.w) + " x " + std::to_string(im.h));
    if (im.rgb.empty()) return;
    checkDrawn(spec.name, lookOf(im, 0, 0, im.w, im.h));
    const Look middle = lookOf(im, im.w / 3, im.h / 3, 2 * im.w / 3, 2 * im.h / 3);
    if (spec.middleDrawn) checkDrawn(spec.name + " (its middle)", middle);
    if (spec.below > 255 && spec.above < 0) return;
    std::printf("window test: %s's middle has a mean brightness of %.1f\n", spec.name.c_str(), middle.mean);
    const std::string got = ", got " + std::to_string(middle.mean);
    check(middle.mean < spec.below, spec.name + ": expected its middle darker than " + std::to_string(spec.below) + got);
    check(middle.mean > spec.above, spec.name + ": expected its middle brighter than " + std::to_string(spec.above) + got);
}

double meanDifference(const Image& a, const Image& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 0;
    double d = 0;
    for (size_t i = 0; i < a.rgb.size(); ++i) d += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
    return d / static_cast<double>(a.rgb.size());
}

int run(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int timeoutSeconds) {
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
        const std::string var(*e);
        if (var.rfind("DISPLAY=", 0) == 0 || var.rfind("ASAN_OPTIONS=", 0) == 0) continue;
        env.push_back(var);
    }
    // In a sanitizer build the window's system libraries (the GL driver, D-Bus under SDL) keep
    // memory to the end, which the leak check would blame on the game: it is off for this run.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
}  // namespace

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at <= s.size()) {
        size_t end = s.find(by, at);
        if (end == std::string::npos) end = s.size();
        if (end > at) out.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::printf("usage: window_test SCRIPT SHOTS PAIRS [GAME ARGS...]\n");
        return 2;
    }
    XvfbDisplay display;
    std::string why;
    if (!display.start(1280, 720, why)) {
        std::printf("window test skipped: %s\n", why.c_str());
        return kSkipped;
    }
    std::vector<ShotSpec> specs;
    for (const std::string& word : split(argv[2], ',')) specs.push_back(shotSpec(word));
    fs::path dir = fs::temp_directory_path() / ("busyday-window-" + std::to_string(getpid()));
    fs::create_directories(dir / "data");
    std::vector<std::string> args{BUSYDAY_EXE, "--mute", "--script", argv[1], "--screenshot-dir", dir.string()};
    bool autoplay = false;
    int width = 1280, height = 720;  // the window's size unless the game's arguments give another
    for (int i = 4; i < argc; ++i) {
        args.push_back(argv[i]);
        autoplay = autoplay || args.back() == "--autoplay";
        if (i + 1 < argc && std::string(argv[i]) == "--width") width = std::atoi(argv[i + 1]);
        if (i + 1 < argc && std::string(argv[i]) == "--height") height = std::atoi(argv[i + 1]);
    }
    // The autoplay keeps its progress in memory; any other run gets a data folder of its own.
    if (!autoplay) args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    const int status = run(args, {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy"}, 90);
    check(status == 0, std::string("expected the script ") + argv[1] + " to run to its end (exit 0), got exit " + std::to_string(status));
    std::map<std::string, Image> shots;
    for (const ShotSpec& spec : specs) {
        Image& shot = shots[spec.name] = load(dir / (spec.name + ".png"));
        check(!shot.rgb.empty(), "expected the screenshot " + spec.name + ".png");
        checkShot(spec, shot, width, height);
    }
    for (const std::string& pair : split(argv[3], ',')) {
        std::vector<std::string> two = split(pair, ':');
        if (two.size() != 3 || !shots.count(two[0]) || !shots.count(two[1])) {
            check(false, "a pair of two of the screenshots and a difference, got \"" + pair + "\"");
            continue;
        }
        const double d = meanDifference(shots[two[0]], shots[two[1]]);
        std::printf("window test: %s and %s differ by %.2f\n", two[0].c_str(), two[1].c_str(), d);
        check(d > std::stod(two[2]), "expected " + two[0] + " and " + two[1] + " to differ by more than " + two[2] + ", got " +
                                         std::to_string(d));
    }
    if (failures == 0) fs::remove_all(dir);
    else std::printf("window test: screenshots kept in %s\n", dir.c_str());
    std::printf("window test: %s\n", failures ? "failed" : "passed");
    return failures ? 1 : 0;
}
