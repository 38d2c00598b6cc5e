/*
 * Collects input as it arrives and turns it into the state one frame sees. The queue functions
 * append to a single queue, so changes to keys, buttons and axes keep their arrival order, and
 * read() replays them in that order and empties the queue. Keys and buttons share the flag arrays,
 * buttons after keys, while axes have arrays of their own.
 */
#include "platform/run/InputState.h"

#include <cmath>

namespace {
// An axis pushed this far counts as a press of the pad.
constexpr float kUsedAxis = 0.5f;
}  // namespace

void InputState::queueKey(Key k, bool isDown) { queue_.push_back({index(k), isDown ? Change::Down : Change::Up}); }

void InputState::queueHeldWithoutPress(Key k) { queue_.push_back({index(k), Change::HeldWithoutPress}); }

void InputState::queueButton(PadButton b, bool isDown) { queue_.push_back({index(b), isDown ? Change::Down : Change::Up}); }

void InputState::queueHeldWithoutPress(PadButton b) { queue_.push_back({index(b), Change::HeldWithoutPress}); }

void InputState::queueAxis(PadAxis a, float value) { queue_.push_back({static_cast<size_t>(a), Change::Axis, value}); }

void InputState::queueUsed(InputDevice d) { queue_.push_back({static_cast<size_t>(d), Change::Used}); }

void InputState::read() {
    // A taken press ends with the frame that saw its key go up.
    for (size_t i = 0; i < up_.size(); ++i)
        if (up_[i]) taken_[i] = false;
    down_.fill(false);
    // Cleared only after the loop above has read the previous frame's ups; otherwise a taken press
    // would never end and its key would stay hidden.
    up_.fill(false);
    lastAxes_ = axes_;
    for (const Queued& q : queue_) {
        const size_t i = q.control;
        const auto pressed = [&] { lastDevice_ = i < kKeys ? InputDevice::Keyboard : InputDevice::Gamepad; };
        switch (q.change) {
            case Change::Down:
                // A repeated Down while held is no new press. Down then Up in one batch sets both
                // flags and leaves held_ false, so a quick tap is still seen.
                if (!held_[i]) down_[i] = true;
                held_[i] = true;
                pressed();
                break;
            case Change::Up:
                if (held_[i] && !pressless_[i]) up_[i] = true;
                held_[i] = false;
                pressless_[i] = false;
                break;
            case Change::HeldWithoutPress:
                // A key already held by a real press keeps its normal up.
                if (!held_[i]) pressless_[i] = true;
                held_[i] = true;
                pressed();
                break;
            case Change::Axis:
                axes_[i] = q.value;
                if (std::fabs(q.value) >= kUsedAxis) lastDevice_ = InputDevice::Gamepad;
                break;
            case Change::Used: lastDevice_ = static_cast<InputDevice>(i); break;
        }
    }
    queue_.clear();
}

bool InputState::takeDown(size_t i) {
    if (!down_[i] || taken_[i]) return false;
    taken_[i] = true;
    return true;
}
