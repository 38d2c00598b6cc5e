#include "platform/physics/BoxCollider.h"

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.field("isTrigger", &BoxCollider::isTrigger).field("center", &BoxCollider::center).field("size", &BoxCollider::size);
}
