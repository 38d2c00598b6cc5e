/*
 * Looks the tagged checkpoint up afresh each frame, so a change of active checkpoint needs no
 * notice to the arrow.
 */
#include "actors/ArrowPointer.h"

void ArrowPointer::describe(Describe<ArrowPointer>&) {}

void ArrowPointer::update() {
    SceneObject* checkpoint = FindWithTag("CP");
    if (!checkpoint) return;
    SceneObject& self = gameObject();
    const Vec3 look = checkpoint->position() - self.position();
    if (look.length() > 1e-6f) self.setRotation(Quat::lookRotation(look, Vec3::up()));
}
