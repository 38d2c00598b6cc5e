#pragma once
// A box: `size` is its full extent along the object's axes, centred on `center`.
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
    BUSY_COMPONENT(BoxCollider)
public:
    ColliderSetting<Vec3> size{*this, {1, 1, 1}};

    ColliderShape shape() const override { return {ColliderShape::Kind::Box, size, 0, 0}; }
};
