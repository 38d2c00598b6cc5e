#include "platform/run/InputState.h"

void InputState::queueKey(Key k, bool isDown) { queue_.emplace_back(k, isDown); }

void InputState::read() {
    // A taken press ends with the frame that saw its key go up.
    for (size_t i = 0; i < up_.size(); ++i)
        if (up_[i]) taken_[i] = false;
    down_.fill(false);
    up_.fill(false);
    for (auto [k, isDown] : queue_) {
        size_t i = index(k);
        if (isDown && !held_[i]) down_[i] = true;
        if (!isDown && held_[i]) up_[i] = true;
        held_[i] = isDown;
    }
    queue_.clear();
}

bool InputState::takeDown(Key k) {
    const size_t i = index(k);
    if (!down_[i] || taken_[i]) return false;
    taken_[i] = true;
    return true;
}
