#pragma once
// The mouse (or a finger) on the game's UI, in reference-layout points. What it hits is the
// topmost drawn widget under it; the nearest button, stick or dropdown on that object or its
// ancestors takes the pointer. A button is pressed when the pointer goes up over the same
// button it went down on, through the button's press queue (the path a playtest's press
// takes), so the listeners run in the next UI-event step. Sticks follow the drag. A drag that
// starts on the right half of the screen away from every widget swipes the shown touch
// joystick (the camera's turn). A finger takes a stick only while no other pointer holds it, and
// reaches a little further than the mouse: where it touches no control, the nearest one whose
// area grown to the finger's reach holds the point takes it.
#include "engine/ui/UiScene.h"
#include "platform/kits/TouchJoystick.h"

class UiPointer {
public:
    // `reach`: the smallest target this pointer takes, layout points (0 for the mouse);
    // `heldByOthers`: the sticks other pointers hold, which this one leaves to them.
    void down(Vec2 p, const UiFrame& frame, float reach = 0, const std::vector<const Stick*>& heldByOthers = {});
    void move(Vec2 p, const UiFrame& frame);
    void up(Vec2 p, const UiFrame& frame);
    // A drag or press in progress ends without effect (the window lost the mouse, a scene change).
    void cancel();

    // For drawing: the button under the pointer, and the one held down while over it.
    const Button* hovered(const UiFrame& frame) const;
    const Button* pressedLook(const UiFrame& frame) const;
    bool captures() const { return held_ || stick_ || dropdownHeld_ || swiping_; }
    bool dragging() const { return stick_ || swiping_; }  // a move now moves a stick or swipes
    const Stick* stick() const { return stick_.get(); }   // the stick it holds, if any

    struct Target {
        Button* button = nullptr;
        Stick* stick = nullptr;
        Dropdown* dropdown = nullptr;
        int row = -1;  // an option row of an expanded dropdown
    };
    static Target hit(Vec2 p, const UiFrame& frame, float reach = 0);

private:
    void release();
    Vec2 at_;
    float reach_ = 0;
    Ref<Button> held_;
    Ref<Stick> stick_;
    Ref<Dropdown> dropdownHeld_;
    int rowHeld_ = -1;
    Ref<TouchJoystick> swiping_;
};
