#pragma once
// The device requests of a run. Every request is recorded for tests and for the window; when
// SDL's video runs (a window), the engine carries it out through SDL: links through SDL's URL
// opener (never a shell), the share text to the clipboard, the cursor's visibility and lock.
// Headless needs no display: links and shares are recorded with one log line each. A link
// opened or a share copied also shows a toast of what was done.
#include <string>
#include <vector>

#include "platform/services/Device.h"

class DeviceService : public DeviceBackend {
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

    // Called by the window once it exists: the cursor requests made before it take effect.
    void applyToWindow();

private:
    static bool windowRuns();

    bool touchesAsMouse_ = false;
    ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
    bool cursorVisible_ = true;
    bool cursorLocked_ = false;
    bool quit_ = false;
    bool background_ = false;
    std::vector<std::string> links_;
    std::string clipboard_;
    std::vector<Toast> toasts_;
};

// Only whole http and https addresses are opened: no other scheme, no blanks or control bytes.
bool isOpenableLink(const std::string& url);
