#pragma once
// The autoplay's hands on the game: everything it does goes in here as a player's input, into
// the same PlayerInput the window and a replay feed, between frames. A click goes down before
// one frame and up before the next; a finger on the movement stick goes down at its centre and
// drags; keys are held until let go; an advertisement closes as its close button would.
// Hands on a gamepad (AutoplayPad) do all of it with the pad alone: the left stick for the
// movement stick, the triggers and the stick for the car's actions, and a click is the pad
// button of the clicked button's shortcut, else the focus moved onto it and pressed.
#include <memory>
#include <optional>
#include <set>

#include "app/autoplay/AutoplayPad.h"
#include "engine/ui/PlayerInput.h"
#include "platform/input/Bindings.h"
#include "platform/ui/UIRect.h"

class Run;

class AutoplayHands {
public:
    explicit AutoplayHands(PlayerInput& input) : input_(input) {}
    // On the gamepad: `pad` plugged in for it, `run` the one it plays.
    AutoplayHands(PlayerInput& input, Run& run, std::unique_ptr<AutoplayPad> pad) : input_(input), run_(&run), pad_(std::move(pad)) {}

    // Before each frame: a click begun before the last frame lets go.
    void beforeFrame();
    bool clicking() const { return clickUp_.has_value(); }

    // A click at a point of the reference layout (the finger leaves the stick first).
    void click(Vec2 at);
    // The finger on the stick in `area`, pushed by `axes` (x right, y up, each -1…1).
    void push(const LayoutRect& area, Vec2 axes);
    void liftFinger();
    bool onStick() const { return onStick_; }
    bool onPad() const { return pad_ != nullptr; }
    // Exactly these actions held from the next frame on: each by its first key, or on the pad
    // by its first button, else its first axis pushed all the way.
    void hold(const std::set<Action>& actions);
    // On the pad: the action's first button, down now and up before the next frame.
    void tapAction(Action a);
    void closeAd();
    // Lets go of everything: the keys, the stick.
    void letGo();

private:
    void send(InputEvent::Kind kind, Vec2 at = {}, Key key = Key::Escape);
    void holdKeys(const std::set<Key>& keys);
    void holdOnPad(const std::set<Action>& actions);
    void clickOnPad(Vec2 at);
    void tap(PadButton b);  // down now, up before the next frame

    PlayerInput& input_;
    std::optional<Vec2> clickUp_;
    bool onStick_ = false;
    Vec2 stickAt_;
    std::set<Key> held_;
    Run* run_ = nullptr;
    std::unique_ptr<AutoplayPad> pad_;
    std::set<Action> padHeld_;
    std::optional<PadButton> tapUp_;
};
