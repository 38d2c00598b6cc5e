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
#include "app/session/LogSink.h"
#include "app/PageProbe.h"
#include "app/playtest/WindowScript.h"
#include "engine/audio/MixerAudio.h"
#include "engine/core/LiveReload.h"
#include "engine/core/MainLoop.h"
#include "engine/render/GlWindow.h"
#include "engine/render/Screenshot.h"
#include "engine/render/WindowView.h"
#include "engine/ui/Inspector.h"
#include "engine/ui/ReloadBanner.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFirstFrame = 1.0f / 60.0f;

// Resident and peak resident memory of this process, in kB (Linux).
std::pair<long, long> residentKb() {
    std::ifstream in("/proc/self/status");
    long rss = 0, peak = 0;
    for (std::string line; std::getline(in, line);) {
        // `rfind` at position 0 matches a prefix only, and `atol` skips blanks and stops before
        // the unit: "VmRSS:   5120 kB" gives 5120. If the file cannot be opened, both figures stay
        // 0.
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
    Loop(Game& game, GlWindow& window, WindowView& view, const WindowOptions& o, std::shared_ptr<MixerAudio> mixer,
         std::optional<WindowScript>& script, Autoplay* autoplay, LiveReload* reload, const Inspector* inspector)
        : game_(game), window_(window), view_(view), options_(o), mixer_(std::move(mixer)), script_(script),
          autoplay_(autoplay), reload_(reload), inspector_(inspector), opened_(Clock::now()), last_(opened_) {}

    Run& run() override { return game_.run(); }
    double realTime() const override { return std::chrono::duration<double>(Clock::now() - opened_).count(); }
    Vec2 windowPoint(Vec2 layout) override { return view_.windowPoint(layout); }
    void screenshot(const std::string& name) override { shots_.push_back(name); }
    void measure(bool on) override { measuring_ = on; }
    bool adShowing() const override { return game_.services().ads->showing().has_value(); }
    void storeInt(const std::string& key, int value) override { game_.services().store->setInt(key, value); }
    // Only a folder given with --scenes: a script never edits the game's own scenes.
    std::string sceneFolder() const override {
        const auto& given = game_.options().sceneFolders;
        return given.empty() ? "" : given.front();
    }
    std::string inspected() const override { return inspector_ ? inspector_->selectedPath() : ""; }
    std::string reloadError() const override { return reload_ ? reload_->error() : ""; }
    int reloads(bool refused) const override { return !reload_ ? 0 : refused ? reload_->refusals() : reload_->reloads(); }

    bool frame();  // one frame of the run; false once it is over
    int finish();  // after the last frame: the exit status

private:
    void saveShots();
    void pace(Clock::time_point frameStart);
    bool writeReport();  // false, after one line, when it cannot be written
    void applySettings();  // the player's volumes and fullscreen, when they changed

    Game& game_;
    GlWindow& window_;
    WindowView& view_;
    const WindowOptions& options_;
    std::shared_ptr<MixerAudio> mixer_;
    std::optional<WindowScript>& script_;
    Autoplay* autoplay_;
    LiveReload* reload_;  // none for a replay: it plays what was recorded
    const Inspector* inspector_;  // with --debug-keys
    std::optional<PlayerSettings> applied_;
    Clock::time_point opened_;
    std::vector<std::string> shots_;
    bool measuring_ = false;
    std::vector<float> measured_;
    bool shotFailed_ = false;
    long long frame_ = 0;
    long long firstMenuNs_ = 0;
    float dt_ = kFirstFrame;
    Clock::time_point last_;
    int status_ = 0;
    RecordedFrame recorded_;  // a replay's frame, read as it is played
};

void Loop::applySettings() {
    PlayerSettingsBackend& settings = *game_.services().settings;
    // The window left or took the full screen by itself (a browser's Escape, the desktop's
    // window manager): the setting follows it rather than forcing it back.
    if (applied_ && applied_->fullscreen == settings.settings().fullscreen && window_.fullscreen() != applied_->fullscreen) {
        PlayerSettings changed = settings.settings();
        changed.fullscreen = window_.fullscreen();
        settings.change(changed);
    }
    const PlayerSettings& s = settings.settings();
    if (applied_ == s) return;
    if (mixer_) mixer_->setLevels(s.musicVolume, s.soundVolume);
    if (window_.fullscreen() != s.fullscreen) window_.toggleFullscreen();
    applied_ = s;
}

void Loop::pace(Clock::time_point frameStart) {
    if (!options_.vsync || displayPacesLoop()) return;
    // Where the driver does not wait for the display, wait here rather than spin.
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(window_.sdl());
    const int hz = index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const auto due = frameStart + std::chrono::microseconds(1000000 / hz);
    if (Clock::now() < due) std::this_thread::sleep_until(due);
}

void Loop::saveShots() {
    if (shots_.empty()) return;
    // One read serves all queued names. It has to follow `game_.frame`, which leaves the new
    // picture drawn but not yet shown.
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

bool Loop::writeReport() {
    if (options_.frameReport.empty()) return true;
    errno = 0;
    std::ofstream out(options_.frameReport);
    auto [rss, peak] = residentKb();
    out << "first_menu_frame_ns " << firstMenuNs_ << "\n";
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

bool Loop::frame() {
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    RecordingReader* replay = options_.replay.get();
    std::string replayError;
    if (replay && !replay->next(recorded_, replayError)) {
        if (!replayError.empty()) {
            std::fprintf(stderr, "%s\n", replayError.c_str());
            status_ = 2;
        }
        return false;
    }
    const auto frameStart = Clock::now();
    bool open = true;
    if (script_) {
        WindowScript::Status s = script_->step(*this);
        if (s == WindowScript::Status::Failed) {
            std::fprintf(stderr, "%s\n", script_->failure().c_str());
            status_ = 1;
            return false;
        }
        if (s == WindowScript::Status::Done) return false;
    }
    for (SDL_Event e; SDL_PollEvent(&e);) open = view_.handle(e) && open;
    if (!open) return false;
    // Behind an advertisement the run's time holds (a replay holds as recorded).
    const double frameTime = replay ? replayInputs(game_, recorded_) : view_.adCovering() ? 0 : dt_;
    applySettings();
    if (reload_) reload_->poll();
    view_.beginFrame(static_cast<float>(frameTime), realTime());
    if (autoplay_) {
        if (autoplay_->done()) return false;
        // It watches an advertisement in the player's time, which goes on behind it.
        autoplay_->beforeFrame(dt_);
    }
    game_.frame(frameTime);  // shows the last frame and draws this one
    saveShots();
    pace(frameStart);
    if (!firstMenuNs_ && game_.run().scene().name() == "Menu") firstMenuNs_ = monotonicNs();
    auto now = Clock::now();
    dt_ = std::chrono::duration<float>(now - last_).count();
    last_ = now;
    if (measuring_) measured_.push_back(dt_);
    ++frame_;
    return !game_.services().device->quitRequested();
}

int Loop::finish() {
    const bool reported = writeReport();
    if (autoplay_ && !status_) status_ = finishAutoplay(*autoplay_, options_.autoplay->size());
    return status_ ? status_ : shotFailed_ || !reported ? 1 : 0;
}

// Everything a window run holds, owned by its frame loop: in a browser the page runs the
// frames after runWindowed has returned. Members go in reverse order: the view goes before the
// game, so the engine calls no stage while it shuts down.
struct WindowSession {
    WindowOptions options;
    std::vector<int> levels;          // what options.autoplay names
    std::optional<WindowScript> script;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<Game> game;
    std::shared_ptr<MixerAudio> mixer;
    std::unique_ptr<LiveReload> reload;
    std::unique_ptr<ReloadBanner> banner;
    std::unique_ptr<Inspector> inspector;  // a developer's tool: with --debug-keys
    std::unique_ptr<WindowView> view;
    std::optional<Autoplay> autoplay;
    std::unique_ptr<Loop> loop;
#ifdef __EMSCRIPTEN__
    std::optional<PageProbe> probe;  // the page's tests ask the run what shows
#endif
    bool stopped = false;  // on an error the game cannot go on from

    bool frame() {
        try {
            return loop->frame();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "busyday: the game stopped on an error: %s\n", e.what());
            game->sayWhereSaved(true);
            stopped = true;
            return false;
        }
    }
    int finish() {
        const int status = stopped ? 3 : loop->finish();
        // A recording asked for that does not hold the whole run fails the run, once it is over.
        return !game->finishRecording() && options.recordAsked && status == 0 ? 1 : status;
    }
};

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
    auto session = std::make_shared<WindowSession>();
    WindowSession& s = *session;
    s.options = o;
    if (o.autoplay) s.options.autoplay = &(s.levels = *o.autoplay);
    if (!o.script.empty()) {
        std::string error;
        s.script = WindowScript::read(o.script, error);
        if (!s.script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    GlWindow::Options wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.vsync = o.vsync;
    s.window = GlWindow::open(wo, why);
    if (!s.window) return kNoWindow;

    s.game = std::make_unique<Game>(g);
    Game& game = *s.game;
    if (o.sound) {
        std::string noSound;
        {
            SilencedStderr quiet;  // the audio back end's own chatter
            s.mixer = MixerAudio::open(noSound, game.art());
        }
        if (s.mixer)
            game.services().audio->setOutput(s.mixer);
        else
            std::fprintf(stderr, "busyday: no sound (%s)\n", noSound.c_str());
    }
    if (!startRecording(game, firstScene, s.options)) return 2;
    // The recording or the autoplay plays: the mouse and keys of the window do not.
    s.view = std::make_unique<WindowView>(*s.window, game.run(), *game.services().ads, *game.services().device, game.input(),
                                          !o.replay && !o.autoplay, *game.services().settings, game.art());
    game.engine().addStage(s.view.get());
    if (!o.replay) {
        std::string unwatched;
        s.reload = std::make_unique<LiveReload>(game.engine(), LiveReload::watchFolders(game.engine().library(), unwatched));
        if (!unwatched.empty()) std::fprintf(stderr, "busyday: live reload does not see %s\n", unwatched.c_str());
        s.banner = std::make_unique<ReloadBanner>(*s.reload);
        s.view->addPanel(s.banner.get());
    }
    if (g.debugKeys) {
        s.inspector = std::make_unique<Inspector>(game.engine(), game.navigation(), s.reload.get());
        s.view->addPanel(s.inspector.get());
    }
    std::string err;
    if (!game.engine().loadScene(firstScene, &err)) {
        if (!g.echoLog) std::fprintf(stderr, "busyday: %s\n", err.c_str());  // else the log has said it
        game.sayWhereSaved(true);
        return 2;
    }
    if (o.fullscreen) {  // asked for on the command line: kept as the player's choice
        PlayerSettings settings = game.services().settings->settings();
        settings.fullscreen = true;
        game.services().settings->change(settings);
    }
    if (o.autoplay) s.autoplay.emplace(game, Autoplay::Plan{s.levels}, sayAutoplay);
    s.loop = std::make_unique<Loop>(game, *s.window, *s.view, s.options, s.mixer, s.script, s.autoplay ? &*s.autoplay : nullptr,
                                    s.reload.get(), s.inspector.get());
#ifdef __EMSCRIPTEN__
    s.probe.emplace(*s.loop);
#endif
    return runMainLoop(Pacing::Display, [session] { return session->frame(); }, [session] { return session->finish(); });
}
