#pragma once
// The device requests of a run. Every request is recorded for tests and for the window; when
// SDL's video runs (a window), the engine carries it out: the share text to the clipboard, the
// cursor's visibility and lock through SDL, links through the desktop's opener (xdg-open, run
// with the link as its one argument, never through a shell; in a browser, a new tab). On the
// desktop whether the browser opened shows only when the opener ends, a frame or more later
// (DeviceLinksDesktop.cpp, DeviceLinksWeb.cpp): a toast says what happened, and where
// nothing could open the link (an opener that fails or is missing, or headless, where there is
// no display) the link goes to the clipboard instead. Headless, links and shares are recorded
// with one log line each.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/services/Device.h"

class DeviceService : public DeviceBackend, public FrameStage {
public:
    void setTouchesAsMouse(bool on) override;
    void setOrientation(ScreenOrientation o) override { orientation_ = o; }
    void setCursorVisible(bool visible) override;
    void setCursorLocked(bool locked) override;
    void openLink(const std::string& url) override;
    void share(const std::string& subject, const std::string& link) override;
    void showToast(const std::string& text) override;
    bool inBackground() const override { return background_; }
    void setInBackground(bool away) { background_ = away; }
    void quit() override;

    bool touchesAsMouse() const { return touchesAsMouse_; }
    ScreenOrientation orientation() const { return orientation_; }
    bool cursorVisible() const { return cursorVisible_; }
    bool cursorLocked() const { return cursorLocked_; }
    const std::vector<std::string>& openedLinks() const { return links_; }
    const std::string& clipboard() const { return clipboard_; }
    bool quitRequested() const { return quit_; }  // the main loop stops after this frame
    struct Toast {
        std::string text;
        double shownAt = 0;  // the run's unscaled time
    };
    // The toasts shown so far, the latest last.
    const std::vector<Toast>& toasts() const { return toasts_; }

    // Called by the window once it exists: the cursor requests made before it take effect, and
    // links are opened from then on.
    void applyToWindow();
    // The program links are handed to (the window's is kWindowOpener); none: they are copied.
    void setLinkOpener(std::string program) { opener_ = std::move(program); }
    // How long an opener has to say whether the browser opened; one still running after that
    // is the browser itself, started and showing the page.
    static constexpr double kOpenerSeconds = 10;

    // FrameStage: an opener that has ended says whether the link opened.
    void uiEvents() override;

    // What a window hands links to: the desktop's opener, or the page's browser.
    static const char* const kWindowOpener;

private:
    static bool windowRuns();
    void launch(const std::string& url);  // hands the link to opener_, per platform
    bool copy(const std::string& text);  // false when the window's clipboard refused it
    void notOpened(const std::string& url, const std::string& why);

    struct Opener {
        int pid = 0;
        std::string url;
        std::chrono::steady_clock::time_point started;
    };

    bool touchesAsMouse_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
    bool quit_ = false;
    bool background_ = false;
    std::vector<std::string> links_;
    std::string opener_;
    std::vector<Opener> openers_;  // started and not yet ended
    std::string clipboard_;
    std::vector<Toast> toasts_;
};

// Only whole http and https addresses are opened: no other scheme, no blanks or control bytes.
bool isOpenableLink(const std::string& url);
