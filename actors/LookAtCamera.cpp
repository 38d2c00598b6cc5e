#include "actors/LookAtCamera.h"

void LookAtCamera::describe(Describe<LookAtCamera>& d) {
    d.field("lookAtCamera", &LookAtCamera::lookAtCamera, "the camera to face; the main camera when not set")
        .field("lookOnlyOnAwake", &LookAtCamera::lookOnlyOnAwake, "face it once, at the first run, instead of every frame")
        .op("LookCam", &LookAtCamera::LookCam, "turns the object to face the camera");
}

void LookAtCamera::start() {
    if (!lookAtCamera) lookAtCamera = Camera::main();
    if (lookOnlyOnAwake) LookCam();
}

void LookAtCamera::update() {
    if (!lookOnlyOnAwake) LookCam();
}

void LookAtCamera::LookCam() {
    // The main camera may be off (the player riding in a level that starts in the car): it is
    // looked for again until it shows.
    if (!lookAtCamera) lookAtCamera = Camera::main();
    if (!lookAtCamera) return;
    SceneObject& self = gameObject();
    const Vec3 look = lookAtCamera->gameObject().position() - self.position();
    // On the camera itself there is no direction to face: keep the rotation.
    if (look.length() > 1e-6f) self.setRotation(Quat::lookRotation(look, Vec3::up()));
}
