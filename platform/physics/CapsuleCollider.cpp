/*
 * Registers the capsule's settings as fields. With the default radius 0.5 and height 2, the
 * straight part between the caps is 1 long.
 */
#include "platform/physics/CapsuleCollider.h"

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.field("isTrigger", &CapsuleCollider::isTrigger, "a volume that reports what enters, stays and leaves instead of a solid")
        .field("center", &CapsuleCollider::center, "offset from the object's position, in the object's axes")
        .field("radius", &CapsuleCollider::radius, "radius around the upright axis")
        .field("height", &CapsuleCollider::height, "end to end along the object's up axis, caps included");
}
