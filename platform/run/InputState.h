#pragma once
// The keyboard and the gamepad as one frame sees them: key and button changes queued between
// frames are read in the frame's input step; down and up hold for that frame only. A press taken
// by one reader is gone for every other until its key goes up. A key can also come in held
// without its press (the press went elsewhere, to an advertisement it closed): it counts as
// held, and goes up without an up. A pad's axes take the last position queued before the frame.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Input.h"

class InputState {
public:
    void queueKey(Key k, bool down);  // seen from the next frame's input step
    void queueHeldWithoutPress(Key k);
    void queueButton(PadButton b, bool down);
    void queueHeldWithoutPress(PadButton b);
    void queueAxis(PadAxis a, float value);
    // A press that reaches the run outside the keys (the pointer) still says which device is in hand.
    void queueUsed(InputDevice d);
    void read();
    bool held(Key k) const { return held(index(k)); }
    bool down(Key k) const { return down(index(k)); }
    bool up(Key k) const { return up(index(k)); }
    bool takeDown(Key k) { return takeDown(index(k)); }  // down this frame and not yet taken: now taken
    bool held(PadButton b) const { return held(index(b)); }
    bool down(PadButton b) const { return down(index(b)); }
    bool up(PadButton b) const { return up(index(b)); }
    bool takeDown(PadButton b) { return takeDown(index(b)); }
    float axis(PadAxis a) const { return axes_[static_cast<size_t>(a)]; }
    float lastAxis(PadAxis a) const { return lastAxes_[static_cast<size_t>(a)]; }
    InputDevice lastDevice() const { return lastDevice_; }

private:
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    static constexpr size_t kControls = kKeys + static_cast<size_t>(PadButton::Count);
    static constexpr size_t kAxes = static_cast<size_t>(PadAxis::Count);
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static size_t index(PadButton b) { return kKeys + static_cast<size_t>(b); }
    bool held(size_t i) const { return held_[i] && !taken_[i]; }
    bool down(size_t i) const { return down_[i] && !taken_[i]; }
    bool up(size_t i) const { return up_[i] && !taken_[i]; }
    bool takeDown(size_t i);

    enum class Change { Down, Up, HeldWithoutPress, Axis, Used };
    struct Queued {
        size_t control;  // a key's or button's index, an axis's, or the device's
        Change change;
        float value = 0;
    };
    std::array<bool, kControls> held_{}, down_{}, up_{}, taken_{}, pressless_{};
    std::array<float, kAxes> axes_{}, lastAxes_{};
    InputDevice lastDevice_ = InputDevice::Keyboard;
    std::vector<Queued> queue_;
};
