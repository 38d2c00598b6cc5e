#pragma once
// Button presses waiting for the frame's UI-event step, one queue per run.
#include <vector>

#include "platform/core/Ref.h"

class Button;

class UIEvents {
public:
    static UIEvents& current();
    void queuePress(Button& b);
    // Delivers the queued presses in the order they came; a button that is gone by now is skipped.
    void deliver();
    void clear() { presses_.clear(); }
    bool empty() const { return presses_.empty(); }

private:
    std::vector<Ref<Button>> presses_;
};
