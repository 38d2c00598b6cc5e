#pragma once
// The on-foot camera: it looks at the target from behind and above, at its own heading. The
// player turns it with the touch joystick (its knob, or a drag on the right half of the screen)
// and with Q and E, while that stick is enabled; as she walks away from it or to a side it
// swings round behind her, and while the stick is disabled (a checkpoint has taken the controls
// and may turn her) it swings behind her quickly and looks down over her shoulder at what she
// does. She never walks it round by coming towards it.
// A sphere cast from her head keeps it in front of any wall behind, and of any shut door (a prop
// whose controller has "MainDoor" or "door"); where that leaves too little room (a small room, a
// wall at her back) it rises and looks down on her from above, and in a doorway it turns to
// where there is room, so it never stands inside a wall or in her head.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/kits/TouchJoystick.h"

class ThirdPersonCamera : public Component {
    BUSY_COMPONENT(ThirdPersonCamera)
public:
    Ref<SceneObject> target;
    Ref<TouchJoystick> turnStick;
    float distance = 3.2f;     // from the pivot, when nothing is in the way
    float height = 1.6f;       // of the pivot above the target's origin
    float pitch = 18;          // degrees down, when nothing is in the way
    float turnSpeed = 120;     // degrees a second at full stick or a held key
    float swipeTurn = 0.25f;   // degrees per layout point of a drag
    float followSpeed = 240;   // degrees a second while it swings behind the target
    float walkFollow = 90;     // degrees a second it turns behind her while she walks
    float radius = 0.25f;      // of the sphere kept clear of walls
    float closest = 1.0f;      // never nearer the pivot than this where it can rise instead
    float highestPitch = 85;   // degrees down at most, looking on her from above
    float actionPitch = 40;    // degrees down at least while the stick is disabled
    float heading = 0;         // degrees of yaw

    void onEnable() override;  // back behind the target (the player is out of the car)
    void start() override;     // behind her where the level has placed her
    void lateUpdate() override;

private:
    void turn(float seconds);
    float swingStep(float seconds) const;  // degrees it may swing round this frame
    void snapBehind();
    // How far back it can stand from the pivot along the pitch and yaw without entering scenery.
    float reachFor(Vec3 pivot, float down, float yaw) const;
    // How far a sphere from the pivot along `back` goes before a shut door, up to `reach`.
    float beforeShutDoors(Vec3 pivot, Vec3 back, float reach) const;
    struct Room {
        float pitch, reach;
    };
    // The lowest pitch with room to stand back comfortably along the yaw; else the one with
    // the most room.
    Room roomAt(Vec3 pivot, float yaw) const;
    // The nearest heading with room to stand back, else the one with the most room.
    float roomyHeading(Vec3 pivot) const;

    float lookDown_ = 0;  // the pitch it looks down at now, easing to the roomy one
    float reach_ = 0;     // how far back it stands now, easing out, drawn in at once
    Vec3 lastAt_{};       // the target's position at the last frame
    std::vector<Ref<SceneObject>> doors_;  // found at the first run
    bool placed_ = false;
    bool held_ = false;   // its stick is disabled: a checkpoint holds the controls
};
