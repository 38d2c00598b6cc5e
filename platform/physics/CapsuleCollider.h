#pragma once
// An upright capsule around `center`: `height` from end to end along the object's up axis
// (a height below twice the radius gives a sphere), `radius` around it. The usual shape of a
// character.
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

class CapsuleCollider : public Collider {
    BUSY_COMPONENT(CapsuleCollider)
public:
    ColliderSetting<float> radius{*this, 0.5f};
    ColliderSetting<float> height{*this, 2};

    ColliderShape shape() const override { return {ColliderShape::Kind::Capsule, {}, radius, height}; }
};
