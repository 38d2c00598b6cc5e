#include "app/autoplay/AutoplayHands.h"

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
    if (!clickUp_) return;
    send(InputEvent::Kind::PointerUp, *clickUp_);
    clickUp_.reset();
}

void AutoplayHands::click(Vec2 at) {
    liftFinger();
    send(InputEvent::Kind::PointerDown, at);
    clickUp_ = at;
}

void AutoplayHands::push(const LayoutRect& area, Vec2 axes) {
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
    send(InputEvent::Kind::PointerUp, stickAt_);
    onStick_ = false;
    stickAt_ = {};
}

void AutoplayHands::hold(const std::set<Key>& keys) {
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
