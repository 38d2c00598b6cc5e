#include "app/autoplay/AutoplayHands.h"

#include <algorithm>

#include "engine/ui/UiPointer.h"
#include "engine/ui/UiScene.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIFocus.h"

void AutoplayHands::send(InputEvent::Kind kind, Vec2 at, Key key) {
    InputEvent e;
    e.kind = kind;
    e.at = at;
    e.key = key;
    input_.apply(e);
}

void AutoplayHands::beforeFrame() {
    // Other input (the window losing the focus, another hand) may have let go of the stick or
    // of a key: the next push or hold takes hold again.
    if (onStick_ && !input_.pointer().dragging()) {
        onStick_ = false;
        stickAt_ = {};
    }
    std::erase_if(held_, [this](Key k) { return !input_.holds(k); });
    if (pad_) {
        if (tapUp_) pad_->set(*tapUp_, false);
        tapUp_.reset();
        pad_->flush();
        return;
    }
    if (!clickUp_) return;
    send(InputEvent::Kind::PointerUp, *clickUp_);
    clickUp_.reset();
}

void AutoplayHands::click(Vec2 at) {
    if (pad_) return clickOnPad(at);
    liftFinger();
    send(InputEvent::Kind::PointerDown, at);
    clickUp_ = at;
}

void AutoplayHands::push(const LayoutRect& area, Vec2 axes) {
    if (pad_) {
        // The stick's y runs down, the movement stick's up.
        pad_->set(PadAxis::LeftX, axes.x);
        pad_->set(PadAxis::LeftY, -axes.y);
        pad_->flush();
        onStick_ = true;
        return;
    }
    const float radius = std::min(area.size.x, area.size.y) * 0.5f;
    // The layout's y runs down, the stick's up.
    const Vec2 at = area.centre() + Vec2{axes.x, -axes.y} * radius;
    if (!onStick_) {
        send(InputEvent::Kind::PointerDown, area.centre());
        onStick_ = true;
    }
    if (at.x != stickAt_.x || at.y != stickAt_.y) send(InputEvent::Kind::PointerMove, at);
    stickAt_ = at;
}

void AutoplayHands::liftFinger() {
    if (!onStick_) return;
    if (pad_) {
        pad_->set(PadAxis::LeftX, 0);
        pad_->set(PadAxis::LeftY, 0);
        pad_->flush();
        onStick_ = false;
        return;
    }
    send(InputEvent::Kind::PointerUp, stickAt_);
    onStick_ = false;
    stickAt_ = {};
}

void AutoplayHands::hold(const std::set<Action>& actions) {
    if (pad_) return holdOnPad(actions);
    std::set<Key> keys;
    for (Action a : actions)
        if (const auto& bound = Bindings::current().of(a).keys; !bound.empty()) keys.insert(bound.front());
    holdKeys(keys);
}

void AutoplayHands::holdKeys(const std::set<Key>& keys) {
    for (Key k : held_)
        if (!keys.count(k)) send(InputEvent::Kind::KeyUp, {}, k);
    for (Key k : keys)
        if (!held_.count(k)) send(InputEvent::Kind::KeyDown, {}, k);
    held_ = keys;
}

void AutoplayHands::closeAd() { send(InputEvent::Kind::AdClosed); }

void AutoplayHands::letGo() {
    liftFinger();
    hold({});
}

void AutoplayHands::holdOnPad(const std::set<Action>& actions) {
    if (actions == padHeld_) return;
    const auto press = [&](Action a, bool on) {
        const ActionBinding& b = Bindings::current().of(a);
        if (!b.buttons.empty()) pad_->set(b.buttons.front(), on);
        else if (!b.axes.empty()) pad_->set(b.axes.front().axis, on ? (b.axes.front().positive ? 1.0f : -1.0f) : 0.0f);
    };
    for (Action a : padHeld_)
        if (!actions.count(a)) press(a, false);
    for (Action a : actions) press(a, true);
    padHeld_ = actions;
    pad_->flush();
}

void AutoplayHands::tap(PadButton b) {
    pad_->set(b, true);
    pad_->flush();
    tapUp_ = b;
}

void AutoplayHands::tapAction(Action a) {
    const auto& buttons = Bindings::current().of(a).buttons;
    if (pad_ && !tapUp_ && !buttons.empty()) tap(buttons.front());
}

void AutoplayHands::clickOnPad(Vec2 at) {
    if (tapUp_ || !run_) return;  // a thumb on a button already
    Run::Scope scope(*run_);
    UiFrame ui;
    collectUi(*run_, ui);
    const Button* target = UiPointer::hit(at, ui).button;
    if (!target) return;
    // A button of its own pad button (start, pause, the action button, the dance arrows) is
    // pressed by it, as the shortcut's key would press it, unless that button presses the focus.
    const Button* focused = UIFocus::current().focused();
    const auto first = [](Action a) { return Bindings::current().of(a).buttons.front(); };
    for (Action a : target->shortcut.actions)
        if (const auto& buttons = Bindings::current().of(a).buttons; !buttons.empty() && !(focused && buttons.front() == first(Action::Press)))
            return tap(buttons.front());
    // Else the focus goes to it, a button at a time, and the action button presses it.
    tap(first(focused == target ? Action::Press : Action::FocusNext));
}
