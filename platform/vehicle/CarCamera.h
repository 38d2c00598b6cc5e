#pragma once
// The car camera of the vehicle kit: on the object of a Camera, it follows its target car.
// The chase view rides behind and above the car and catches up smoothly, looking just over
// it; the bonnet view sits on the car and looks down the road. The switch key steps through
// the views; the default view is the one a driver gets on getting in.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

enum class CarCameraMode { Chase, Bonnet };
BUSY_ENUM(CarCameraMode, "Chase", "Bonnet");

class CarCamera : public Component {
    BUSY_COMPONENT(CarCamera)
public:
    Ref<SceneObject> target;
    CarCameraMode defaultMode = CarCameraMode::Chase;
    CarCameraMode mode = CarCameraMode::Chase;
    float distance = 6.5f;     // chase view: behind the car
    float height = 2.6f;       // chase view: above the car's origin
    float lookHeight = 1.2f;   // chase view: it looks at this point above the car's origin
    float smoothing = 4;       // chase view: how fast it catches up, per second
    Vec3 bonnetOffset{0, 1.3f, 0.95f};  // bonnet view: the eye in the car's axes, ahead of the cabin

    // Aims at the car; the next view starts in place rather than swooping in from afar.
    void SetTarget(Ref<SceneObject> car);
    void SetDefaultMode();
    void NextMode();

    void lateUpdate() override;

    // The car camera of the level that holds `near` (the first in its root's hierarchy, shown
    // or not), else the scene's first, or null.
    static CarCamera* find(const SceneObject& near);

private:
    void follow(float dt);
    bool snap_ = true;
};
