#pragma once
// Button presses waiting for the frame's UI-event step, one queue per run, and the buttons
// that the keys of their shortcut actions press too.
#include <functional>
#include <variant>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Ref.h"

class Button;
class Component;

class UIEvents {
public:
    static UIEvents& current();
    void queuePress(Button& b);
    // A button with shortcut actions, from its creation on.
    void watchShortcut(Button& b);
    // Delivers the queued presses in the order they came, then the focused button's (UIFocus),
    // then those of the shortcut actions' keys
    // and pad buttons that went down this frame (each key or button the topmost shown button that has it, a button once); a
    // button that is gone by now is skipped.
    void deliver();
    void clear() { presses_.clear(); }
    // The next key or pad button to go down goes to `taker` (a controls page taking a new
    // binding) and nowhere else: no button, focus or action sees it. Nothing once `owner` is gone.
    using Pressed = std::variant<Key, PadButton>;
    void capturePress(Component& owner, std::function<void(Pressed)> taker);
    void cancelCapture() { taker_ = nullptr; }
    bool capturing() const { return taker_ != nullptr; }
    bool empty() const { return presses_.empty(); }

private:
    void addShortcutPresses(std::vector<Ref<Button>>& now);
    std::vector<Ref<Button>> presses_;
    std::vector<Ref<Button>> shortcuts_;
    LifeHandle capturer_;
    std::function<void(Pressed)> taker_;
    bool captured();  // hands this frame's first press to the taker
};
