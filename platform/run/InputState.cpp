#include "platform/run/InputState.h"

void InputState::queueKey(Key k, bool isDown) { queue_.emplace_back(k, isDown ? Change::Down : Change::Up); }

void InputState::queueHeldWithoutPress(Key k) { queue_.emplace_back(k, Change::HeldWithoutPress); }

void InputState::read() {
    // A taken press ends with the frame that saw its key go up.
    for (size_t i = 0; i < up_.size(); ++i)
        if (up_[i]) taken_[i] = false;
    down_.fill(false);
    up_.fill(false);
    for (auto [k, change] : queue_) {
        size_t i = index(k);
        switch (change) {
            case Change::Down:
                if (!held_[i]) down_[i] = true;
                held_[i] = true;
                break;
            case Change::Up:
                if (held_[i] && !pressless_[i]) up_[i] = true;
                held_[i] = false;
                pressless_[i] = false;
                break;
            case Change::HeldWithoutPress:
                if (!held_[i]) pressless_[i] = true;
                held_[i] = true;
                break;
        }
    }
    queue_.clear();
}

bool InputState::takeDown(Key k) {
    const size_t i = index(k);
    if (!down_[i] || taken_[i]) return false;
    taken_[i] = true;
    return true;
}
