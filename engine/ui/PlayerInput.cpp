#include "engine/ui/PlayerInput.h"

#include <algorithm>

#include "platform/run/Run.h"

bool PlayerInput::changes(const InputEvent& e) const {
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyHeld: return held_.count(e.key) == 0;
        case InputEvent::Kind::KeyUp: return held_.count(e.key) != 0;
        // A move without a drag only changes what the pointer hovers over, which the run never sees.
        case InputEvent::Kind::PointerMove: return pointer_.dragging();
        case InputEvent::Kind::PointerCancel: return pointer_.captures();
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonHeld: return heldButtons_.count(e.button) == 0;
        case InputEvent::Kind::ButtonUp: return heldButtons_.count(e.button) != 0;
        case InputEvent::Kind::AxisMove: return axis(e.axis) != e.value;
        case InputEvent::Kind::PadGone: return !heldButtons_.empty() || std::any_of(axes_.begin(), axes_.end(), [](float v) { return v != 0; });
        case InputEvent::Kind::FocusLost:
            return !device_.inBackground() || pointer_.captures() || !held_.empty() || changes({InputEvent::Kind::PadGone});
        case InputEvent::Kind::FocusGained: return device_.inBackground();
        case InputEvent::Kind::AdClosed: return ads_.showing().has_value();
        case InputEvent::Kind::BackToMenu: return true;
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerUp: return true;
    }
    return true;
}

void PlayerInput::apply(const InputEvent& e) {
    Run::Scope scope(run_);
    if (e.kind == InputEvent::Kind::PointerMove && !pointer_.dragging()) {
        pointer_.move(e.at, ui_);
        return;
    }
    if (!changes(e)) return;
    if (watcher_) watcher_(e);
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp: {
            const bool down = e.kind == InputEvent::Kind::KeyDown;
            if (down) held_.insert(e.key);
            else held_.erase(e.key);
            run_.input().queueKey(e.key, down);
            break;
        }
        case InputEvent::Kind::KeyHeld:
            held_.insert(e.key);
            run_.input().queueHeldWithoutPress(e.key);
            break;
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonUp: {
            const bool down = e.kind == InputEvent::Kind::ButtonDown;
            if (down) heldButtons_.insert(e.button);
            else heldButtons_.erase(e.button);
            run_.input().queueButton(e.button, down);
            break;
        }
        case InputEvent::Kind::ButtonHeld:
            heldButtons_.insert(e.button);
            run_.input().queueHeldWithoutPress(e.button);
            break;
        case InputEvent::Kind::AxisMove:
            axes_[static_cast<size_t>(e.axis)] = e.value;
            run_.input().queueAxis(e.axis, e.value);
            break;
        case InputEvent::Kind::PadGone: letGoOfPad(); break;
        case InputEvent::Kind::PointerDown:
        case InputEvent::Kind::PointerMove:
        case InputEvent::Kind::PointerUp:
            if (e.kind == InputEvent::Kind::PointerDown) run_.input().queueUsed(InputDevice::Keyboard);
            collectUi(run_, ui_);  // afresh: objects may have gone at the end of the last frame
            if (e.kind == InputEvent::Kind::PointerDown) pointer_.down(e.at, ui_);
            else if (e.kind == InputEvent::Kind::PointerUp) pointer_.up(e.at, ui_);
            else pointer_.move(e.at, ui_);
            break;
        case InputEvent::Kind::PointerCancel: pointer_.cancel(); break;
        case InputEvent::Kind::FocusLost:
            // Nothing stays held down while the window cannot hear it go up.
            pointer_.cancel();
            for (Key k : held_) run_.input().queueKey(k, false);
            held_.clear();
            letGoOfPad();
            device_.setInBackground(true);
            break;
        case InputEvent::Kind::FocusGained: device_.setInBackground(false); break;
        case InputEvent::Kind::AdClosed: ads_.finishShowing(); break;
        case InputEvent::Kind::BackToMenu:
            // The refuge of a refused load may have brought the menu already.
            if (run_.scene().name() != "Menu") run_.requests().request("Menu");
            break;
    }
}

void PlayerInput::letGoOfPad() {
    for (PadButton b : heldButtons_) run_.input().queueButton(b, false);
    heldButtons_.clear();
    for (size_t i = 0; i < axes_.size(); ++i)
        if (axes_[i] != 0) run_.input().queueAxis(static_cast<PadAxis>(i), 0);
    axes_.fill(0);
}
