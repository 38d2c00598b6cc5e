#include "platform/physics/SphereCollider.h"

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.field("isTrigger", &SphereCollider::isTrigger)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
}
