/*
 * Turns a drag into knob axes: beginDrag sets the flag that dragTo requires, and endDrag clears it
 * and returns the knob to rest.
 */
#include "platform/kits/Stick.h"

#include <algorithm>

#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"

bool Stick::takesDrags() const { return isShown(*this); }

void Stick::beginDrag(Vec2 pointer) {
    if (!takesDrags()) return;
    dragging_ = true;
    dragTo(pointer);
}

void Stick::dragTo(Vec2 pointer) {
    if (!dragging_ || !takesDrags()) return;
    LayoutRect area = UIRect::rectOf(&gameObject());
    float radius = std::min(area.size.x, area.size.y) * 0.5f;
    if (radius <= 0) return;
    Vec2 offset = (pointer - area.centre()) / radius;
    offset.y = -offset.y;  // the layout's y runs down, the stick's up
    float length = offset.length();
    // Scales the whole offset, which keeps its direction: (3, 4) has length 5 and gives (0.6,
    // 0.8).
    knob_ = length > 1 ? offset / length : offset;
}

void Stick::endDrag() {
    dragging_ = false;
    recentre();
}
