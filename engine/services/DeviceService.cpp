#include "engine/services/DeviceService.h"

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>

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
    opener_ = "xdg-open";
    SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetRelativeMouseMode(cursorLocked_ ? SDL_TRUE : SDL_FALSE);
}

void DeviceService::openLink(const std::string& url) {
    if (!isOpenableLink(url)) {
        LogError("refused to open the link \"" + url + "\": only http and https addresses are opened");
        return;
    }
    links_.push_back(url);
    Log("opening link " + url);
    if (opener_.empty()) {
        notOpened(url, "no browser to open it in here");
        return;
    }
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = opener_, link = url;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, program.c_str(), &quiet, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) {
        notOpened(url, opener_ + " could not be started: " + std::strerror(failed));
        return;
    }
    openers_.push_back({pid, url, std::chrono::steady_clock::now()});
    showToast("Opening your browser");
}

void DeviceService::uiEvents() {
    std::erase_if(openers_, [this](const Opener& o) {
        int status = 0;
        const pid_t ended = ::waitpid(o.pid, &status, WNOHANG);
        if (ended == 0) return false;
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - o.started).count();
        if (took > kOpenerSeconds) return true;  // the browser closing, long after the page showed
        if (ended == o.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            showToast("Opened in your browser");
        else if (ended == o.pid && WIFEXITED(status))
            notOpened(o.url, opener_ + " found no browser that would open it (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
        else
            notOpened(o.url, opener_ + " ended without opening it");
        return true;
    });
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
