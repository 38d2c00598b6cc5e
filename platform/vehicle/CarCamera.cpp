/*
 * Places its own object relative to a target car, either easing toward a point behind it or fixed
 * to its body. The target and mode methods only change state and raise snap_; the next
 * lateUpdate() that has a target hands over to follow(), which jumps into place if snap_ is up and
 * then lowers it.
 */
#include "platform/vehicle/CarCamera.h"

#include <cmath>

#include "platform/input/Bindings.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void CarCamera::describe(Describe<CarCamera>& d) {
    d.field("target", &CarCamera::target, "the car it follows; getting in aims it")
        .field("defaultMode", &CarCamera::defaultMode, "the view a driver gets on getting in")
        .state("mode", &CarCamera::mode, "the view now")
        .field("distance", &CarCamera::distance, "chase view: metres behind the car")
        .field("height", &CarCamera::height, "chase view: metres above the car's origin")
        .field("lookHeight", &CarCamera::lookHeight, "chase view: it looks at this point above the car's origin")
        .field("smoothing", &CarCamera::smoothing, "chase view: how fast it catches up, per second")
        .field("bonnetOffset", &CarCamera::bonnetOffset, "bonnet view: the eye in the car's axes")
        .op("SetTarget", &CarCamera::SetTarget, "aims at a car, in place at once")
        .op("SetDefaultMode", &CarCamera::SetDefaultMode, "switches to the default view")
        .op("NextMode", &CarCamera::NextMode, "switches to the other view");
}

void CarCamera::SetTarget(Ref<SceneObject> car) {
    target = car;
    snap_ = true;
}

void CarCamera::SetDefaultMode() {
    mode = defaultMode;
    snap_ = true;
}

void CarCamera::NextMode() {
    mode = mode == CarCameraMode::Chase ? CarCameraMode::Bonnet : CarCameraMode::Chase;
    snap_ = true;
}

void CarCamera::lateUpdate() {
    // Without a target the switch key is not read and snap_ stays up for the car to come.
    if (!target) return;
    if (Input::GetActionDown(Action::SwitchView)) NextMode();
    follow(Time::deltaTime());
}

void CarCamera::follow(float dt) {
    const SceneObject& car = *target;
    SceneObject& self = gameObject();
    const Quat carTurn = car.rotation();
    if (mode == CarCameraMode::Bonnet) {
        self.setPositionAndRotation(car.position() + carTurn * bonnetOffset, carTurn);
        snap_ = false;
        return;
    }
    // Behind the car by its heading alone: the view does not pitch or roll with the body.
    Vec3 ahead = carTurn * Vec3::forward();
    ahead.y = 0;
    // A car standing on its nose or tail has almost no level heading left to normalize, so the
    // world's forward stands in.
    ahead = ahead.length() > 1e-3f ? ahead.normalized() : Vec3::forward();
    const Vec3 want = car.position() + Vec3{0, height, 0} - ahead * distance;
    // The exponential makes the catch-up independent of the frame rate: with smoothing 4 and dt
    // 1/60, k is about 0.065, and two such steps close the same share of a gap as one of 1/30.
    const float k = snap_ ? 1.0f : 1.0f - std::exp(-smoothing * dt);
    const Vec3 at = self.position() + (want - self.position()) * k;
    const Vec3 look = car.position() + Vec3{0, lookHeight, 0} - at;
    // The view is aimed from the eased position, not the wanted one, so the car stays centred
    // while the camera lags. A near-zero direction gives no rotation, so the old one is kept.
    self.setPositionAndRotation(at, look.length() > 1e-3f ? Quat::lookRotation(look) : self.rotation());
    snap_ = false;
}

CarCamera* CarCamera::find(const SceneObject& near) {
    // Climbs to the root so that the camera under the same root is preferred over one found
    // elsewhere in the scene.
    const SceneObject* root = &near;
    while (root->parent()) root = root->parent();
    if (auto* c = root->GetComponentInChildren<CarCamera>(true)) return c;
    return FindObjectOfType<CarCamera>(true);
}
