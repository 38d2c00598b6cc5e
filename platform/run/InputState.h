#pragma once
// The keyboard as one frame sees it: key changes queued between frames are read in the frame's
// input step; down and up hold for that frame only. A press taken by one reader is gone for
// every other until its key goes up. A key can also come in held without its press (the press
// went elsewhere, to an advertisement it closed): it counts as held, and goes up without an up.
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/core/Input.h"

class InputState {
public:
    void queueKey(Key k, bool down);  // seen from the next frame's input step
    void queueHeldWithoutPress(Key k);
    void read();
    bool held(Key k) const { return held_[index(k)] && !taken_[index(k)]; }
    bool down(Key k) const { return down_[index(k)] && !taken_[index(k)]; }
    bool up(Key k) const { return up_[index(k)] && !taken_[index(k)]; }
    bool takeDown(Key k);  // down this frame and not yet taken: now taken

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    enum class Change { Down, Up, HeldWithoutPress };
    std::array<bool, static_cast<size_t>(Key::Count)> held_{}, down_{}, up_{}, taken_{}, pressless_{};
    std::vector<std::pair<Key, Change>> queue_;
};
