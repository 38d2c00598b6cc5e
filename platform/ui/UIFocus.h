#pragma once
// The button the keyboard and the pad are on, one per run: a screen without a mouse is played
// by moving the focus (the arrow keys, Tab, the d-pad) and pressing the focused button (Enter,
// the pad's action button). The focus lives in the topmost layer that has a button to press and
// takes the focus, so a popup takes it while it shows and gives it back, to the button it was
// on, when it closes. A screen's first focus is its button of the Confirm shortcut, else its
// first button in reading order.
#include <utility>
#include <vector>

#include "platform/input/Bindings.h"
#include "platform/core/Ref.h"

class Button;
class UILayer;

class UIFocus {
public:
    static UIFocus& current();
    void watch(Button& b);  // every button, from its creation
    // The frame's UI-event step, before the shortcuts: follows the screen on top, moves by this
    // frame's focus actions and queues the focused button in `now` for a Press (each taken, so
    // the keys do nothing else that frame).
    void step(std::vector<Ref<Button>>& now);
    // The focused button, while it can be pressed.
    const Button* focused() const;

private:
    std::vector<Button*> candidates() const;  // the pressable buttons of the focus's layer
    void settle(const std::vector<Button*>& group);
    void move(const std::vector<Button*>& group, float dx, float dy);
    void remember();
    // A move's keys and pad buttons that went down, taken, but for those a shown button has as
    // its shortcut (the dance arrows): those press that button instead.
    bool takeMove(Action a);
    template <class Control>
    bool claimed(Control c) const;

    std::vector<Ref<Button>> buttons_;
    Ref<Button> focused_;
    std::vector<std::pair<Ref<UILayer>, Ref<Button>>> remembered_;  // each layer's button, for its return
};
