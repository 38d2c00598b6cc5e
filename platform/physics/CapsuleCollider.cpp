#include "platform/physics/CapsuleCollider.h"

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.field("isTrigger", &CapsuleCollider::isTrigger)
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height);
}
