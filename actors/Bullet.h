#pragma once
// A short-lived projectile: it removes its object `lifeTime` seconds (of scaled time) after its
// first run, or at its first collision, whichever comes first (a removed object's pending
// call lapses). Give it a collider and a dynamic Rigidbody to collide.
#include "platform/Platform.h"

class Bullet : public Component {
    BUSY_COMPONENT(Bullet)
public:
    float lifeTime = 3;

    void start() override;
    void onCollisionEnter(Collider& other) override;
    void Expire();
};
