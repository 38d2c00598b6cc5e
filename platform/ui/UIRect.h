#pragma once
// Placement of a widget in the reference layout: landscape 1920 x 1080 units, origin at the top
// left, x to the right, y down. The renderer scales the layout to the window, so placement
// does not depend on the screen's resolution; on a window of another shape the layout's
// extent (the canvas) grows along the longer side, so that what hangs from an edge sits at the
// window's edge.
//
// The anchor is a point of the parent's rectangle (0,0 top left, 1,1 bottom right); the pivot is
// the point of this rectangle (same convention) that sits at the anchor plus `position`.
// An object without a UIRect passes its parent's rectangle on; the top is the whole layout.
// A stretched rectangle fills its parent's (a layer's root, a backdrop, a dimmer), whatever the
// window's shape.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

struct LayoutRect {
    Vec2 min, size;
    Vec2 max() const { return min + size; }
    Vec2 centre() const { return min + size * 0.5f; }
    bool contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
    bool operator==(const LayoutRect&) const = default;
};

class UIRect : public Component {
    BUSY_COMPONENT(UIRect)
public:
    static constexpr Vec2 kReferenceSize{1920, 1080};

    Vec2 anchor{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{0, 0};
    Vec2 size{100, 100};
    bool stretch = false;

    LayoutRect rect() const;
    // Its rectangle within a parent's.
    LayoutRect placeIn(const LayoutRect& parent) const;
    // The rectangle an object's widgets occupy.
    static LayoutRect rectOf(const SceneObject* o);
    // The layout's extent in the run's window: the reference size unless the window set another.
    static Vec2 canvas();
    static void setCanvas(Vec2 size);
};
