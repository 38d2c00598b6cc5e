#pragma once
// What a player does that reaches the run, in one place: keys, a gamepad's buttons and axes, the
// pointers on the UI (the mouse and each finger on a touch screen: presses, drags, releases), the window losing focus, the advertisement on screen closing, and the way
// back to the menu from the error screen of a refused scene. The
// window feeds it from its events and a replay from a recording, both between frames; a
// watcher (the recorder) sees each input that changes something, in the order the run takes it.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/DeviceService.h"
#include "engine/services/LocalAdService.h"
#include "engine/ui/UiPointer.h"
#include "platform/core/Input.h"

class Run;

struct InputEvent {
    // KeyHeld: a key went down while its press went elsewhere (to the advertisement on screen);
    // the run sees it held, without the press or, later, its release.
    // The Pad kinds are a gamepad's: ButtonHeld as KeyHeld, PadGone lets go of all it held (unplugged).
    enum class Kind : uint8_t {
        KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, PointerCancel, FocusLost, FocusGained, AdClosed, BackToMenu, KeyHeld,
        ButtonDown, ButtonUp, ButtonHeld, AxisMove, PadGone
    };
    Kind kind = Kind::KeyDown;
    Key key = Key::Escape;                // of KeyDown, KeyUp and KeyHeld
    Vec2 at;                              // of PointerDown, PointerMove and PointerUp: a point of the reference layout
    PadButton button = PadButton::South;  // of ButtonDown, ButtonUp and ButtonHeld
    PadAxis axis = PadAxis::LeftX;        // of AxisMove, with its new position
    float value = 0;
    // Of the pointer kinds: 0 the mouse, 1 and up a finger, numbered while it touches.
    uint8_t finger = 0;
    // Of a finger's PointerDown: the smallest target it takes, in layout points (a finger is
    // wider than the mouse's point, and a phone's controls are small under it).
    float reach = 0;
    bool operator==(const InputEvent& o) const {
        return kind == o.kind && key == o.key && at.x == o.at.x && at.y == o.at.y && button == o.button && axis == o.axis &&
               value == o.value && finger == o.finger && reach == o.reach;
    }
};

inline constexpr uint8_t kMaxFingers = 10;

class PlayerInput : public FrameStage {
public:
    PlayerInput(Run& run, LocalAdService& ads, DeviceService& device) : run_(run), ads_(ads), device_(device) {}

    // A key that is already down does not go down again (nor up when it is up); the window
    // losing focus lets go of every pointer and every key held, and sends the game to the
    // background until the focus comes back. Each finger is a pointer of its own: one walks on
    // the stick while another presses a button.
    void apply(const InputEvent& e);
    void watch(std::function<void(const InputEvent&)> watcher) { watcher_ = std::move(watcher); }

    const UiPointer& pointer() const { return pointer_; }  // the mouse's
    bool holds(Key k) const { return held_.count(k) != 0; }
    bool holds(PadButton b) const { return heldButtons_.count(b) != 0; }
    float axis(PadAxis a) const { return axes_[static_cast<size_t>(a)]; }
    bool anyCaptures() const;  // the mouse or a finger holds a press or a drag
    // For drawing: the button held down under the mouse, else under a finger.
    const Button* pressedLook(const UiFrame& frame) const;

    // FrameStage: a press or drag in progress ends without effect when the scene changes.
    void sceneChanged() override { cancelAll(); }

private:
    bool changes(const InputEvent& e) const;
    void letGoOfPad();  // every button up, every axis at rest
    const UiPointer* pointerOf(const InputEvent& e) const;  // null: a finger not down
    void cancelAll();
    std::vector<const Stick*> sticksHeldBesides(const UiPointer& pointer) const;

    Run& run_;
    LocalAdService& ads_;
    DeviceService& device_;
    UiPointer pointer_;
    std::map<uint8_t, UiPointer> fingers_;  // the fingers down
    UiFrame ui_;
    std::set<Key> held_;
    std::set<PadButton> heldButtons_;
    std::array<float, static_cast<size_t>(PadAxis::Count)> axes_{};
    std::function<void(const InputEvent&)> watcher_;
};
