/*
 * Registers the box's own size beside the trigger flag and centre, which it has from Collider, as
 * fields data can set.
 */
#include "platform/physics/BoxCollider.h"

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.field("isTrigger", &BoxCollider::isTrigger, "a volume that reports what enters, stays and leaves instead of a solid")
        .field("center", &BoxCollider::center, "offset from the object's position, in the object's axes")
        .field("size", &BoxCollider::size, "full extent along the object's axes");
}
