#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"

void colliderChanged(Collider& c) {
    if (!c.started()) return;  // the physics has not met it yet
    if (PhysicsScene* s = PhysicsScene::current()) s->colliderChanged(c);
}

void Collider::start() {
    if (PhysicsScene* s = PhysicsScene::current()) s->colliderJoined(*this);
}

void Collider::onEnable() {
    // The first enable comes before the first run, which is when a collider joins.
    if (!started()) return;
    if (PhysicsScene* s = PhysicsScene::current()) s->colliderJoined(*this);
}

void Collider::onDisable() {
    if (!started()) return;
    PhysicsScene* s = PhysicsScene::current();
    if (!s) return;
    // A removed object's contacts end without callbacks; a deactivated one's end with exits.
    if (gameObject().removalPending())
        s->colliderRemoved(*this);
    else
        s->colliderLeft(*this);
}

void Collider::onRemove() {
    if (PhysicsScene* s = PhysicsScene::current()) s->colliderRemoved(*this);
}
