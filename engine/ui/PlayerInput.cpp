/*
 * Turns input events into changes of the pointers, the device, the advertisement and the run's
 * input queue. An event enters through apply, is dropped if changes finds that it would alter
 * nothing, and otherwise goes to the watcher and then takes effect. The held keys, held buttons
 * and axis positions mirror what was passed on, and that is how a duplicate is known.
 */
#include "engine/ui/PlayerInput.h"

#include <algorithm>

#include "platform/run/Run.h"

// The mouse has a pointer at all times. A finger has one from its press until it is lifted or
// cancelled.
const UiPointer* PlayerInput::pointerOf(const InputEvent& e) const {
    if (e.finger == 0) return &pointer_;
    auto it = fingers_.find(e.finger);
    return it == fingers_.end() ? nullptr : &it->second;
}

bool PlayerInput::anyCaptures() const {
    if (pointer_.captures()) return true;
    for (const auto& [finger, p] : fingers_)
        if (p.captures()) return true;
    return false;
}

const Button* PlayerInput::pressedLook(const UiFrame& frame) const {
    if (const Button* b = pointer_.pressedLook(frame)) return b;
    for (const auto& [finger, p] : fingers_)
        if (const Button* b = p.pressedLook(frame)) return b;
    return nullptr;
}

// The pointer is told from the others by its address, so the argument must be the stored object
// and not a copy.
std::vector<const Stick*> PlayerInput::sticksHeldBesides(const UiPointer& pointer) const {
    std::vector<const Stick*> held;
    if (&pointer != &pointer_ && pointer_.stick()) held.push_back(pointer_.stick());
    for (const auto& [finger, p] : fingers_)
        if (&p != &pointer && p.stick()) held.push_back(p.stick());
    return held;
}

// The mouse's pointer stays, but the fingers' are removed, so a finger lifted later has no pointer
// and changes drops the event.
void PlayerInput::cancelAll() {
    pointer_.cancel();
    for (auto& [finger, p] : fingers_) p.cancel();
    fingers_.clear();
}

bool PlayerInput::changes(const InputEvent& e) const {
    const UiPointer* p = pointerOf(e);
    switch (e.kind) {
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyHeld: return held_.count(e.key) == 0;
        case InputEvent::Kind::KeyUp: return held_.count(e.key) != 0;
        // A move without a drag only changes what the pointer hovers over, which the run never sees.
        case InputEvent::Kind::PointerMove: return p && p->dragging();
        case InputEvent::Kind::PointerCancel: return p && p->captures();
        case InputEvent::Kind::ButtonDown:
        case InputEvent::Kind::ButtonHeld: return heldButtons_.count(e.button) == 0;
        case InputEvent::Kind::ButtonUp: return heldButtons_.count(e.button) != 0;
        // An exact comparison: the smallest difference in value counts as a move.
        case InputEvent::Kind::AxisMove: return axis(e.axis) != e.value;
        case InputEvent::Kind::PadGone: return !heldButtons_.empty() || std::any_of(axes_.begin(), axes_.end(), [](float v) { return v != 0; });
        // Dropped only when the game is in the background already and no pointer, key, button or
        // axis is left to let go of. The pad's part is asked through the PadGone case above.
        case InputEvent::Kind::FocusLost:
            return !device_.inBackground() || anyCaptures() || !held_.empty() || changes({InputEvent::Kind::PadGone});
        case InputEvent::Kind::FocusGained: return device_.inBackground();
        case InputEvent::Kind::AdClosed: return ads_.showing().has_value();
        case InputEvent::Kind::BackToMenu: return true;
        // Finger 10 is taken and 11 is dropped. No pointer is made for it, so its moves and
        // release are dropped too.
        case InputEvent::Kind::PointerDown: return e.finger <= kMaxFingers;
        // A finger that was let go of already (a cancel, a scene change) has nothing to lift.
        case InputEvent::Kind::PointerUp: return p != nullptr;
    }
    return true;
}

void PlayerInput::apply(const InputEvent& e) {
    Run::Scope scope(run_);
    // Hovering is handled before changes, which would drop it, and the watcher is not told. It
    // uses the UI as last collected. A move of a finger that is not down falls through and is
    // dropped below.
    if (e.kind == InputEvent::Kind::PointerMove) {
        UiPointer* p = e.finger == 0 ? &pointer_ : nullptr;
        if (auto it = fingers_.find(e.finger); e.finger != 0 && it != fingers_.end()) p = &it->second;
        if (p && !p->dragging()) {
            p->move(e.at, ui_);
            return;
        }
    }
    if (!changes(e)) return;
    // The watcher is told before anything changes, so what it reads from this object is the state
    // before the event.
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
        // The key joins held_ too, so a KeyDown after it is dropped as a duplicate and its KeyUp
        // gets through.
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
        case InputEvent::Kind::PointerUp: {
            if (e.kind == InputEvent::Kind::PointerDown) run_.input().queueUsed(InputDevice::Keyboard);
            collectUi(run_, ui_);  // afresh: objects may have gone at the end of the last frame
            // A finger's press makes its pointer here. For a move or a release changes has already
            // made sure that there is one, so the lookup adds none.
            UiPointer& p = e.finger == 0 ? pointer_ : fingers_[e.finger];
            if (e.kind == InputEvent::Kind::PointerDown) p.down(e.at, ui_, e.reach, sticksHeldBesides(p));
            else if (e.kind == InputEvent::Kind::PointerUp) p.up(e.at, ui_);
            else p.move(e.at, ui_);
            // Erasing ends the life of p, so it comes after the release has been handled.
            if (e.kind == InputEvent::Kind::PointerUp && e.finger != 0) fingers_.erase(e.finger);
            break;
        }
        case InputEvent::Kind::PointerCancel:
            if (e.finger == 0) pointer_.cancel();
            else if (auto it = fingers_.find(e.finger); it != fingers_.end()) {
                it->second.cancel();
                fingers_.erase(it);
            }
            break;
        case InputEvent::Kind::FocusLost:
            // Nothing stays held down while the window cannot hear it go up.
            cancelAll();
            // The releases are queued from held_ before it is emptied, or the run would go on
            // seeing the keys as down.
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
