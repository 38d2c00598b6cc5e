#pragma once
// Base of the on-screen sticks: a knob dragged within the stick's rectangle. The renderer's
// pointer input calls beginDrag, dragTo and endDrag with points of the reference layout; the
// knob's offset from the rectangle's centre, over half the rectangle's smaller side and at most
// 1 long, gives the axes (x to the right, y up).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Stick : public Component {
public:
    void beginDrag(Vec2 pointer);
    void dragTo(Vec2 pointer);
    void endDrag();  // the knob returns to rest
    bool dragging() const { return dragging_; }
    // The knob's axes, each in -1…1.
    Vec2 knobAxes() const { return knob_; }
    void recentre() { knob_ = {}; }
    // A stick that stops being active and enabled lets go, like a lifted finger. The renderer
    // ends every drag it began, also on a stick hidden meanwhile.
    void onDisable() override { endDrag(); }

protected:
    // Whether drags move the knob now: the stick is shown (enabled, on a shown object).
    virtual bool takesDrags() const;

private:
    Vec2 knob_{};
    bool dragging_ = false;
};
