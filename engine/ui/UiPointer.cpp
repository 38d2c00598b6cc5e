/*
 * Follows one pointer's gesture from down through its moves to up or cancel, over the frame's
 * widgets. A down claims at most one thing, a button, a stick, a dropdown or the camera swipe, and
 * keeps it until release. Moves feed a stick or swipe, and an up acts on a button or dropdown if
 * the same target is hit again. The choice of target rests on hit, which tests widgets from the
 * last drawn to the first.
 */
#include "engine/ui/UiPointer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"

namespace {
// What takes a pointer that hits this object: the nearest handler on it or its ancestors.
UiPointer::Target handlerOf(SceneObject* o) {
    UiPointer::Target t;
    for (; o; o = o->parent()) {
        // A button that is enabled but cannot be pressed still takes the pointer here, so the
        // press does not pass to an ancestor; a disabled component is skipped.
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

bool takesPointer(const UiWidget& w) { return w.button || w.stick || w.dropdown; }

// How far P lies outside R (0 inside).
float distance(Vec2 p, const LayoutRect& r) {
    const Vec2 lo = r.min, hi = r.max();
    const float dx = std::max({lo.x - p.x, 0.f, p.x - hi.x}), dy = std::max({lo.y - p.y, 0.f, p.y - hi.y});
    return std::sqrt(dx * dx + dy * dy);
}

// R grown about its centre to at least `reach` on each side.
LayoutRect grown(const LayoutRect& r, float reach) {
    // With a reach of 80 a 40 by 100 control becomes 80 by 100, 20 more on the left and on the
    // right.
    const Vec2 size{std::max(r.size.x, reach), std::max(r.size.y, reach)};
    return {r.centre() - size * 0.5f, size};
}

TouchJoystick* shownJoystick(const UiFrame& frame) {
    for (const UiWidget& w : frame.widgets)
        if (auto* j = dynamic_cast<TouchJoystick*>(w.stick); j && j->isActiveAndEnabled()) return j;
    return nullptr;
}
}  // namespace

UiPointer::Target UiPointer::hit(Vec2 p, const UiFrame& frame, float reach) {
    // Expanded lists are drawn over everything.
    for (auto it = frame.widgets.rbegin(); it != frame.widgets.rend(); ++it) {
        if (!it->dropdown || !it->dropdown->expanded()) continue;
        std::vector<LayoutRect> rows = dropdownRows(*it->dropdown, it->rect);
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].contains(p)) return {nullptr, nullptr, it->dropdown, static_cast<int>(i)};
    }
    auto top = frame.widgets.rbegin();
    for (; top != frame.widgets.rend(); ++top)
        if (blocks(*top) && top->rect.contains(p)) break;
    if (top != frame.widgets.rend()) {
        Target t = handlerOf(top->object);
        // A mouse stops here even on a plain image with no handler. A finger goes on, but just to
        // controls drawn above that image, so a popup's dimmer still shields what lies beneath.
        if (t.button || t.stick || t.dropdown || reach <= 0) return t;
    }
    if (reach <= 0) return {};
    // A finger off every control: the nearest one within its reach, drawn over what it touches.
    const UiWidget* nearest = nullptr;
    float best = 0;
    for (auto it = frame.widgets.rbegin(); it != top; ++it) {
        if (!takesPointer(*it) || !grown(it->rect, reach).contains(p)) continue;
        const float d = distance(p, it->rect);
        // At equal distance the first one met stays, which is the one drawn on top.
        if (nearest && d >= best) continue;
        nearest = &*it;
        best = d;
    }
    return nearest ? handlerOf(nearest->object) : Target{};
}

void UiPointer::down(Vec2 p, const UiFrame& frame, float reach, const std::vector<const Stick*>& heldByOthers) {
    // Ends a gesture whose up did not arrive, so a stick it held still gets its endDrag.
    cancel();
    at_ = p;
    reach_ = reach;
    Target t = hit(p, frame, reach);
    if (t.button && t.button->canPress()) {
        held_ = t.button;
    } else if (t.stick && std::find(heldByOthers.begin(), heldByOthers.end(), t.stick) == heldByOthers.end()) {
        stick_ = t.stick;
        t.stick->beginDrag(p);
    } else if (t.dropdown && t.dropdown->interactable) {
        dropdownHeld_ = t.dropdown;
        rowHeld_ = t.row;
    } else if (!t.button && !t.dropdown && p.x >= frame.canvas.x / 2) {
        swiping_ = shownJoystick(frame);
    }
}

void UiPointer::move(Vec2 p, const UiFrame&) {
    // The swipe is the step from the last point, so at_ must be updated after it.
    if (TouchJoystick* j = swiping_.get()) j->swipe(p - at_);
    at_ = p;
    if (Stick* s = stick_.get()) s->dragTo(p);
}

void UiPointer::up(Vec2 p, const UiFrame& frame) {
    at_ = p;
    // The same reach as at the down, or a finger that pressed from just outside a button would
    // miss it on release.
    Target t = hit(p, frame, reach_);
    if (Button* b = held_.get(); b && t.button == b) b->Press();
    if (Stick* s = stick_.get()) s->endDrag();
    if (Dropdown* d = dropdownHeld_.get(); d && t.dropdown == d && t.row == rowHeld_) {
        // Row -1 is the dropdown's own box, which opens or closes the list. Picking a row closes
        // it, except in a checklist, where a row changes nothing.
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

const Button* UiPointer::hovered(const UiFrame& frame) const { return hit(at_, frame, reach_).button; }

const Button* UiPointer::pressedLook(const UiFrame& frame) const {
    Button* b = held_.get();
    // Sliding off drops the pressed look while the button stays held, so sliding back restores it.
    return b && hit(at_, frame, reach_).button == b ? b : nullptr;
}
