/*
 * Follows a single pointer from press to release. down() finds the target with hit() and remembers
 * at most one button, stick, dropdown or swipe; move() feeds the stick or swipe; up() presses a
 * button or works a dropdown only if the pointer is still on what it went down on. down() first
 * cancels whatever was left over, and up() and cancel() both end in release(), which clears the
 * held state.
 */
#include "engine/ui/UiPointer.h"

#include "platform/core/SceneObject.h"

namespace {
// What takes a pointer that hits this object: the nearest handler on it or its ancestors.
UiPointer::Target handlerOf(SceneObject* o) {
    UiPointer::Target t;
    // A disabled component is passed over and the walk goes on, so an ancestor can still take the
    // pointer.
    for (; o; o = o->parent()) {
        if (auto* b = o->GetComponent<Button>(); b && b->enabled()) {
            t.button = b;
            return t;
        }
        if (auto* s = o->GetComponent<Stick>(); s && s->enabled()) {
            t.stick = s;
            return t;
        }
        if (auto* d = o->GetComponent<Dropdown>(); d && d->enabled()) {
            t.dropdown = d;
            return t;
        }
    }
    return t;
}

// Images catch the pointer (a dimmer behind a popup keeps clicks off what lies under it);
// texts let it through to what they label.
bool blocks(const UiWidget& w) { return w.image || w.button || w.stick || w.dropdown; }

TouchJoystick* shownJoystick(const UiFrame& frame) {
    for (const UiWidget& w : frame.widgets)
        if (auto* j = dynamic_cast<TouchJoystick*>(w.stick); j && j->isActiveAndEnabled()) return j;
    return nullptr;
}
}  // namespace

UiPointer::Target UiPointer::hit(Vec2 p, const UiFrame& frame) {
    // Expanded lists are drawn over everything.
    for (auto it = frame.widgets.rbegin(); it != frame.widgets.rend(); ++it) {
        if (!it->dropdown || !it->dropdown->expanded()) continue;
        std::vector<LayoutRect> rows = dropdownRows(*it->dropdown, it->rect);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].contains(p)) return {nullptr, nullptr, it->dropdown, static_cast<int>(i)};
    }
    // The topmost blocking widget ends the search even when it has no handler; the empty target is
    // then the same as a miss.
    for (auto it = frame.widgets.rbegin(); it != frame.widgets.rend(); ++it)
        if (blocks(*it) && it->rect.contains(p)) return handlerOf(it->object);
    return {};
}

void UiPointer::down(Vec2 p, const UiFrame& frame) {
    cancel();
    at_ = p;
    Target t = hit(p, frame);
    if (t.button && t.button->canPress()) {
        held_ = t.button;
    } else if (t.stick) {
        stick_ = t.stick;
        t.stick->beginDrag(p);
    } else if (t.dropdown && t.dropdown->interactable) {
        dropdownHeld_ = t.dropdown;
        rowHeld_ = t.row;
    } else if (!t.button && !t.dropdown && p.x >= frame.canvas.x / 2) {
        // An empty hit in the right half, from x 960 on a canvas 1920 wide, drives the joystick by
        // swiping. A button that refuses the press does not start one.
        swiping_ = shownJoystick(frame);
    }
}

void UiPointer::move(Vec2 p, const UiFrame&) {
    // Needs the previous at_, so the swipe goes before the update.
    if (TouchJoystick* j = swiping_.get()) j->swipe(p - at_);
    at_ = p;
    if (Stick* s = stick_.get()) s->dragTo(p);
}

void UiPointer::up(Vec2 p, const UiFrame& frame) {
    at_ = p;
    Target t = hit(p, frame);
    if (Button* b = held_.get(); b && t.button == b) b->Press();
    if (Stick* s = stick_.get()) s->endDrag();
    if (Dropdown* d = dropdownHeld_.get(); d && t.dropdown == d && t.row == rowHeld_) {
        // A row of 0 or more picks that option; a negative row is the dropdown itself, which
        // toggles its list. Checklist rows ignore the press.
        if (t.row >= 0) {
            if (!d->checklist) {
                d->setSelectedIndex(t.row);
                d->Hide();
            }
        } else if (d->expanded()) {
            d->Hide();
        } else {
            d->Show();
        }
    }
    release();
}

void UiPointer::cancel() {
    if (Stick* s = stick_.get()) s->endDrag();
    release();
}

void UiPointer::release() {
    held_ = nullptr;
    stick_ = nullptr;
    dropdownHeld_ = nullptr;
    rowHeld_ = -1;
    swiping_ = nullptr;
}

const Button* UiPointer::hovered(const UiFrame& frame) const { return hit(at_, frame).button; }

const Button* UiPointer::pressedLook(const UiFrame& frame) const {
    Button* b = held_.get();
    // The look drops when the pointer slides off, but held_ stays, so sliding back restores it.
    return b && hit(at_, frame).button == b ? b : nullptr;
}
