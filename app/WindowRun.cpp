#include "app/WindowRun.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "app/AutoplayRun.h"
#include "app/HeadlessRun.h"
#include "app/LogSink.h"
#include "app/WindowScript.h"
#include "engine/audio/MixerAudio.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowView.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFirstFrame = 1.0f / 60.0f;

// Resident and peak resident memory of this process, in kB (Linux).
std::pair<long, long> residentKb() {
    std::ifstream in("/proc/self/status");
    long rss = 0, peak = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) rss = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) peak = std::atol(line.c_str() + 6);
    }
    return {rss, peak};
}

long long monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

class Loop : public WindowScript::Host {
public:
    Loop(Game& game, GlWindow& window, WindowView& view, const WindowOptions& o, std::shared_ptr<MixerAudio> mixer)
        : game_(game), window_(window), view_(view), options_(o), mixer_(std::move(mixer)), opened_(Clock::now()) {}

    Run& run() override { return game_.run(); }
    double realTime() const override { return std::chrono::duration<double>(Clock::now() - opened_).count(); }
    Vec2 windowPoint(Vec2 layout) override { return view_.windowPoint(layout); }
    void screenshot(const std::string& name) override { shots_.push_back(name); }
    void measure(bool on) override { measuring_ = on; }
    bool adShowing() const override { return game_.services().ads->showing().has_value(); }

    int run(std::optional<WindowScript>& script, Autoplay* autoplay);

private:
    void saveShots();
    void pace(Clock::time_point frameStart);
    bool writeReport(long long firstMenuNs);  // false, after one line, when it cannot be written
    void applySettings();  // the player's volumes and fullscreen, when they changed

    Game& game_;
    GlWindow& window_;
    WindowView& view_;
    const WindowOptions& options_;
    std::shared_ptr<MixerAudio> mixer_;
    std::optional<PlayerSettings> applied_;
    Clock::time_point opened_;
    std::vector<std::string> shots_;
    bool measuring_ = false;
    std::vector<float> measured_;
    bool shotFailed_ = false;
};

void Loop::applySettings() {
    const PlayerSettings& s = game_.services().settings->settings();
    if (applied_ == s) return;
    if (mixer_) mixer_->setLevels(s.musicVolume, s.soundVolume);
    if (window_.fullscreen() != s.fullscreen) window_.toggleFullscreen();
    applied_ = s;
}

void Loop::pace(Clock::time_point frameStart) {
    if (!options_.vsync) return;
    // Where the driver does not wait for the display, wait here rather than spin.
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(window_.sdl());
    const int hz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const auto due = frameStart + std::chrono::microseconds(1000000 / hz);
    if (Clock::now() < due) std::this_thread::sleep_until(due);
}

void Loop::saveShots() {
    if (shots_.empty()) return;
    Pixels p = readFramebuffer(window_.width(), window_.height());
    for (const std::string& name : shots_) {
        std::string why;
        std::string path = (options_.screenshotDir.empty() ? std::string(".") : options_.screenshotDir) + "/" + name + ".png";
        if (!writePng(p, path, why)) {
            std::fprintf(stderr, "busyday: screenshot %s: %s\n", name.c_str(), why.c_str());
            shotFailed_ = true;
        }
    }
    shots_.clear();
}

bool Loop::writeReport(long long firstMenuNs) {
    if (options_.frameReport.empty()) return true;
    errno = 0;
    std::ofstream out(options_.frameReport);
    auto [rss, peak] = residentKb();
    out << "first_menu_frame_ns " << firstMenuNs << "\n";
    out << "rss_kb " << rss << "\npeak_rss_kb " << peak << "\n";
    out << "frame_ms";
    for (float s : measured_) out << " " << s * 1000.0f;
    out << "\n";
    out.close();
    if (out) return true;
    std::fprintf(stderr, "busyday: cannot write the frame report %s (%s)\n", options_.frameReport.c_str(),
                 errno ? std::strerror(errno) : "write failed");
    return false;
}

int Loop::run(std::optional<WindowScript>& script, Autoplay* autoplay) {
    long long firstMenuNs = 0;
    float dt = kFirstFrame;
    auto last = Clock::now();
    int status = 0;
    RecordingReader* replay = options_.replay;
    RecordedFrame recorded;
    for (long long frame = 0; options_.frames < 0 || frame < options_.frames; ++frame) {
        std::string replayError;
        if (replay && !replay->next(recorded, replayError)) {
            if (!replayError.empty()) {
                std::fprintf(stderr, "%s\n", replayError.c_str());
                status = 2;
            }
            break;
        }
        const auto frameStart = Clock::now();
        bool open = true;
        if (script) {
            WindowScript::Status s = script->step(*this);
            if (s == WindowScript::Status::Failed) {
                std::fprintf(stderr, "%s\n", script->failure().c_str());
                status = 1;
                break;
            }
            if (s == WindowScript::Status::Done) break;
        }
        for (SDL_Event e; SDL_PollEvent(&e);) open = view_.handle(e) && open;
        if (!open) break;
        // Behind an advertisement the run's time holds (a replay holds as recorded).
        const double frameTime = replay ? replayInputs(game_, recorded) : view_.adCovering() ? 0 : dt;
        applySettings();
        view_.beginFrame(static_cast<float>(frameTime), realTime());
        if (autoplay) {
            if (autoplay->done()) break;
            // It watches an advertisement in the player's time, which goes on behind it.
            autoplay->beforeFrame(dt);
        }
        game_.frame(frameTime);  // shows the last frame and draws this one
        saveShots();
        pace(frameStart);
        if (!firstMenuNs && game_.run().scene().name() == "Menu") firstMenuNs = monotonicNs();
        auto now = Clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (measuring_) measured_.push_back(dt);
        if (game_.services().device->quitRequested()) break;
    }
    const bool reported = writeReport(firstMenuNs);
    if (autoplay && !status) status = finishAutoplay(*autoplay, options_.autoplay->size());
    return status ? status : shotFailed_ || !reported ? 1 : 0;
}

// The recording of the run (none for a replay): a data folder that cannot take it costs the
// run its recording, a file asked for with --record stops the start.
bool startRecording(Game& game, const std::string& firstScene, const WindowOptions& o) {
    if (o.replay) {
        game.restoreProgress(o.replay->start());
        return true;
    }
    if (o.autoplay) openLevelsFor(game, *o.autoplay);
    std::string why;
    if (o.record.empty() || game.startRecording(o.record, firstScene, why)) return true;
    std::fprintf(stderr, "busyday: %s: %s\n", o.recordAsked ? "no recording" : "this run is not recorded", why.c_str());
    return !o.recordAsked;
}
}  // namespace

int runWindowed(const GameOptions& g, const std::string& firstScene, const WindowOptions& o, std::string& why) {
    std::optional<WindowScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = WindowScript::read(o.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    GlWindow::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.vsync = o.vsync;
    std::unique_ptr<GlWindow> window = GlWindow::open(wo, why);
    if (!window) return kNoWindow;

    Game game(g);
    std::shared_ptr<MixerAudio> mixer;
    if (o.sound) {
        std::string noSound;
        {
            SilencedStderr quiet;  // the audio back end's own chatter
            mixer = MixerAudio::open(noSound);
        }
        if (mixer)
            game.services().audio->setOutput(mixer);
        else
            std::fprintf(stderr, "busyday: no sound (%s)\n", noSound.c_str());
    }
    if (!startRecording(game, firstScene, o)) return 2;
    int status = 0;
    {
        // The recording or the autoplay plays: the mouse and keys of the window do not.
        WindowView view(*window, game.run(), *game.services().ads, *game.services().device, game.input(),
                        !o.replay && !o.autoplay, *game.services().settings);
        game.engine().addStage(&view);
        std::string err;
        if (!game.engine().loadScene(firstScene, &err)) {
            if (!g.echoLog) std::fprintf(stderr, "busyday: %s\n", err.c_str());  // else the log has said it
            game.sayWhereSaved(true);
            return 2;
        }
        if (o.fullscreen) {  // asked for on the command line: kept as the player's choice
            PlayerSettings s = game.services().settings->settings();
            s.fullscreen = true;
            game.services().settings->change(s);
        }
        Loop loop(game, *window, view, o, mixer);
        std::optional<Autoplay> autoplay;
        if (o.autoplay) autoplay.emplace(game, Autoplay::Plan{*o.autoplay}, sayAutoplay);
        try {
            status = loop.run(script, autoplay ? &*autoplay : nullptr);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "busyday: the game stopped on an error: %s\n", e.what());
            game.sayWhereSaved(true);
            status = 3;
        }
    }
    // A recording asked for that does not hold the whole run fails the run, once it is over.
    if (!game.finishRecording() && o.recordAsked && status == 0) status = 1;
    // The view has gone before the game: the engine calls no stage while it shuts down.
    return status;
}
