/*
 * Keeps the device state a game asks for and carries it out through SDL once video runs. The
 * cursor setters store their value first, so applyToWindow can repeat it when the window appears.
 * A link is checked, recorded and handed to the platform's launch; where that fails, or there is
 * no opener, notOpened copies the link and shows a toast. Log lines and toasts tell what became of
 * a request.
 */
#include "engine/services/DeviceService.h"

#include <SDL.h>

#include <cctype>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

bool isOpenableLink(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::char_traits<char>::length(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    // Bytes above 0x7f pass, so an address may hold UTF-8 text.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return url.size() <= 2048;
}

bool DeviceService::windowRuns() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void DeviceService::setTouchesAsMouse(bool on) {
    touchesAsMouse_ = on;
    // A hint needs no display; SDL reads it when touch events arrive.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, on ? "1" : "0");
}

void DeviceService::setCursorVisible(bool visible) {
    cursorVisible_ = visible;
    if (windowRuns()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void DeviceService::setCursorLocked(bool locked) {
    cursorLocked_ = locked;
    if (windowRuns()) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void DeviceService::applyToWindow() {
    if (!windowRuns()) return;
    // Replaces an opener set earlier with setLinkOpener; one meant to last has to be set after
    // this call.
    opener_ = kWindowOpener;
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(cursorLocked_ ? SDL_TRUE : SDL_FALSE);
}

void DeviceService::openLink(const std::string& url) {
    if (!isOpenableLink(url)) {
        LogError("refused to open the link \"" + url + "\": only http and https addresses are opened");
        return;
    }
    // Recorded before the launch, so openedLinks() also holds links that then failed to open.
    links_.push_back(url);
    Log("opening link " + url);
    if (opener_.empty()) {
        notOpened(url, "no browser to open it in here");
        return;
    }
    launch(url);
}

// Headless there is nothing to open a link with; in a window it is a fault of the desktop's.
void DeviceService::notOpened(const std::string& url, const std::string& why) {
    const std::string line = "could not open the link " + url + ": " + why + "; it is copied instead";
    if (opener_.empty())
        Log(line);
    else
        LogWarning(line);
    showToast(copy(url) ? "No browser opened: link copied" : "No browser opened");
}

bool DeviceService::copy(const std::string& text) {
    // Kept even when SDL refuses the text, so clipboard() tells what was asked for and the return
    // value whether it arrived.
    clipboard_ = text;
    Log("copied to the clipboard: " + clipboard_);
    if (windowRuns() && SDL_SetClipboardText(clipboard_.c_str()) != 0) {
        LogError("could not copy to the clipboard: " + std::string(SDL_GetError()));
        return false;
    }
    return true;
}

void DeviceService::share(const std::string& subject, const std::string& link) {
    showToast(copy(subject.empty() ? link : subject + " " + link) ? "Link copied" : "Could not copy the link");
}

void DeviceService::showToast(const std::string& text) { toasts_.push_back({text, Time::unscaledTime()}); }

void DeviceService::quit() {
    if (!quit_) Log("quit requested");
    quit_ = true;
}
