#pragma once
// The autoplay's hands on the game: everything it does goes in here as a player's input, into
// the same PlayerInput the window and a replay feed, between frames. A click goes down before
// one frame and up before the next; a finger on the movement stick goes down at its centre and
// drags; keys are held until let go; an advertisement closes as its close button would.
#include <optional>
#include <set>

#include "engine/ui/PlayerInput.h"
#include "platform/ui/UIRect.h"

class AutoplayHands {
public:
    explicit AutoplayHands(PlayerInput& input) : input_(input) {}

    // Before each frame: a click begun before the last frame lets go.
    void beforeFrame();
    bool clicking() const { return clickUp_.has_value(); }

    // A click at a point of the reference layout (the finger leaves the stick first).
    void click(Vec2 at);
    // The finger on the stick in `area`, pushed by `axes` (x right, y up, each -1…1).
    void push(const LayoutRect& area, Vec2 axes);
    void liftFinger();
    bool onStick() const { return onStick_; }
    // Exactly these keys held down from the next frame on.
    void hold(const std::set<Key>& keys);
    void closeAd();
    // Lets go of everything: the keys, the stick.
    void letGo();

private:
    void send(InputEvent::Kind kind, Vec2 at = {}, Key key = Key::Escape);

    PlayerInput& input_;
    std::optional<Vec2> clickUp_;
    bool onStick_ = false;
    Vec2 stickAt_;
    std::set<Key> held_;
};
