/*
 * Eases by a fixed fraction per physics step, so the gap to a standing target shrinks
 * geometrically: 10 units become 9, then 8.1.
 */
#include "actors/CameraFollow.h"

void CameraFollow::describe(Describe<CameraFollow>& d) {
    d.field("target", &CameraFollow::target, "what the camera trails")
        .field("ZOffset", &CameraFollow::ZOffset, "added to the target's z");
}

void CameraFollow::fixedUpdate() {
    if (!target) return;
    SceneObject& self = gameObject();
    const Vec3 at = self.position(), to = target->position();
    const Vec3 wanted{to.x, at.y, to.z + ZOffset};
    self.setPosition(at + (wanted - at) * 0.1f);
}
