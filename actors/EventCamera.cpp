#include "actors/EventCamera.h"

#include "platform/services/PlayerSettings.h"

void EventCamera::describe(Describe<EventCamera>& d) {
    d.field("StartPoint", &EventCamera::StartPoint, "optional pose it takes when it first runs")
        .field("Target", &EventCamera::Target, "the object it orbits and looks at, with Offset")
        .field("Offset", &EventCamera::Offset, "added to the target's position for the orbit centre and the look point")
        .field("RotateSpeed", &EventCamera::RotateSpeed, "orbit step in degrees per frame at time scale 1");
}

void EventCamera::start() {
    if (StartPoint) gameObject().setPositionAndRotation(StartPoint->position(), StartPoint->rotation());
}

void EventCamera::update() {
    SceneObject& self = gameObject();
    const Vec3 centre = Target->position() + Offset;
    // With reduced motion in the player's settings it stays where it stands, looking on.
    const float speed = Preferences::Get().reading.reducedMotion ? 0 : RotateSpeed;
    const Quat turn = Quat::angleAxis(speed * Time::timeScale(), Vec3::up());
    self.setPosition(centre + turn * (self.position() - centre));
    self.setRotation(turn * self.rotation());
    // Sitting on the centre there is no direction to look along; keep the turned pose.
    const Vec3 look = centre - self.position();
    if (look.length() > 1e-6f) self.setRotation(Quat::lookRotation(look, Vec3::up()));
}
