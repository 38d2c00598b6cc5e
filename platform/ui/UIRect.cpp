/*
 * Computes widget rectangles from the top down: rect asks rectOf for the parent's rectangle, which
 * calls rect on the nearest ancestor that has a UIRect, until the run's canvas ends the recursion.
 * Nothing is cached, so a moved parent or a new canvas size shows in the next call.
 */
#include "platform/ui/UIRect.h"

#include "platform/core/RunStatic.h"
#include "platform/core/SceneObject.h"

namespace {
struct Canvas {
    Vec2 size = UIRect::kReferenceSize;
};
RunStatic<Canvas> canvasOfRun;
}  // namespace

void UIRect::describe(Describe<UIRect>& d) {
    d.field("anchor", &UIRect::anchor, "point of the parent's rectangle it hangs from (0,0 top left, 1,1 bottom right)")
        .field("pivot", &UIRect::pivot, "point of its own rectangle that sits at the anchor plus position")
        .field("position", &UIRect::position, "offset from the anchor, in reference-layout units (y down)")
        .field("size", &UIRect::size, "width and height in reference-layout units")
        .field("stretch", &UIRect::stretch, "fills the parent's rectangle; anchor, pivot, position and size then count for nothing");
}

LayoutRect UIRect::rect() const { return placeIn(rectOf(gameObject().parent())); }

LayoutRect UIRect::placeIn(const LayoutRect& parent) const {
    if (stretch) return parent;
    // In a 1920 x 1080 parent at the origin, anchor and pivot (1,1), position (-20,-20) and size
    // 100 x 100 give the point (1900,1060) and the corner (1800,960).
    Vec2 at{parent.min.x + anchor.x * parent.size.x + position.x, parent.min.y + anchor.y * parent.size.y + position.y};
    return {{at.x - pivot.x * size.x, at.y - pivot.y * size.y}, size};
}

LayoutRect UIRect::rectOf(const SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* r = o->GetComponent<UIRect>()) return r->rect();
    return {{0, 0}, canvas()};
}

Vec2 UIRect::canvas() { return canvasOfRun->size; }
void UIRect::setCanvas(Vec2 size) { canvasOfRun->size = size; }
