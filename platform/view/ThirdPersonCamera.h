#pragma once
// The on-foot camera: it looks at the target from behind and above, at its own heading. The
// player turns it with the touch joystick (its knob, or a drag on the right half of the screen)
// and with Q and E, while that stick is enabled; while it is disabled (a checkpoint has taken
// the controls and may turn the player), the camera swings round behind the target instead. A
// sphere cast from the target's head pulls it in front of any wall behind.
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
    float pitch = 18;          // degrees down
    float turnSpeed = 120;     // degrees a second at full stick or a held key
    float swipeTurn = 0.25f;   // degrees per layout point of a drag
    float followSpeed = 240;   // degrees a second while it swings behind the target
    float radius = 0.25f;      // of the sphere kept clear of walls
    float heading = 0;         // degrees of yaw

    void onEnable() override;  // back behind the target (the player is out of the car)
    void start() override;
    void lateUpdate() override;

    // Where the camera stands for the pivot and heading: as far back as `distance` allows
    // without entering scenery.
    Vec3 placeFor(Vec3 pivot, float yaw) const;

private:
    void turn(float seconds);
};
