#pragma once
// The device around the game: input options, screen orientation, the pointer cursor, links,
// the clipboard form of sharing, short notes to the player (toasts), whether the game is in
// the background (a window without the focus, a minimised one), and quitting. Headless every request is recorded (and the
// outward ones logged); in a window the engine also carries them out.
#include <string>

enum class ScreenOrientation { LandscapeLeft, Portrait };
const char* orientationName(ScreenOrientation o);  // "landscape-left", "portrait"

// What a run provides behind the facade.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual void setTouchesAsMouse(bool on) = 0;
    virtual void setOrientation(ScreenOrientation o) = 0;
    virtual void setCursorVisible(bool visible) = 0;
    virtual void setCursorLocked(bool locked) = 0;
    virtual void openLink(const std::string& url) = 0;
    virtual void share(const std::string& subject, const std::string& link) = 0;
    virtual void showToast(const std::string& text) = 0;
    virtual bool inBackground() const = 0;
    virtual void quit() = 0;
};

namespace Device {
// Touches also act as mouse input (presses, pointer position).
void SetTouchesAsMouse(bool on);
void SetOrientation(ScreenOrientation o);
void SetCursorVisible(bool visible);
// Locked: held at the centre of the game view.
void SetCursorLocked(bool locked);
// Opens a web address (http or https only) in the system's browser or store application.
void OpenLink(const std::string& url);
// Shares a link with a subject line; on a desktop the two go to the clipboard as one text.
void Share(const std::string& subject, const std::string& link);
// A short note at the bottom of the screen that fades by itself; it writes nothing to the log.
void ShowToast(const std::string& text);
// The game is in the background: its time holds until it comes back.
bool InBackground();
// Ends the application after the current frame.
void Quit();
}  // namespace Device
