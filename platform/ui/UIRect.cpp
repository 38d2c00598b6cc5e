#include "platform/ui/UIRect.h"

#include "platform/core/SceneObject.h"

void UIRect::describe(Describe<UIRect>& d) {
    d.field("anchor", &UIRect::anchor).field("pivot", &UIRect::pivot).field("position", &UIRect::position).field("size", &UIRect::size);
}

LayoutRect UIRect::rect() const {
    LayoutRect parent = rectOf(gameObject().parent());
    Vec2 at{parent.min.x + anchor.x * parent.size.x + position.x, parent.min.y + anchor.y * parent.size.y + position.y};
    return {{at.x - pivot.x * size.x, at.y - pivot.y * size.y}, size};
}

LayoutRect UIRect::rectOf(const SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* r = o->GetComponent<UIRect>()) return r->rect();
    return {{0, 0}, kReferenceSize};
}
