/*
 * Lists the sphere's fields for reflection, including isTrigger and center, which it inherits from
 * Collider.
 */
#include "platform/physics/SphereCollider.h"

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.field("isTrigger", &SphereCollider::isTrigger, "a volume that reports what enters, stays and leaves instead of a solid")
        .field("center", &SphereCollider::center, "offset from the object's position, in the object's axes")
        .field("radius", &SphereCollider::radius, "radius in world units");
}
