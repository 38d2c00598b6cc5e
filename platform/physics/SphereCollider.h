/*
 * Gives the physics a sphere shape built from the radius setting; writing that setting reports the
 * change through colliderChanged.
 */
#pragma once
// A sphere of `radius` around `center`.
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
    BUSY_COMPONENT(SphereCollider)
public:
    ColliderSetting<float> radius{*this, 0.5f};

    ColliderShape shape() const override { return {ColliderShape::Kind::Sphere, {}, radius, 0}; }
};
