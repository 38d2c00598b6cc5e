#include "platform/physics/Rigidbody.h"

#include "platform/physics/Physics.h"

void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("bodyType", &Rigidbody::bodyType)
        .field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .field("velocity", &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::angularVelocity);
}

// Like a collider, a body takes part from its first run while it is enabled.
void Rigidbody::start() {
    if (PhysicsScene* s = PhysicsScene::current()) s->bodyJoined(*this);
}
void Rigidbody::onEnable() {
    if (!started()) return;
    if (PhysicsScene* s = PhysicsScene::current()) s->bodyJoined(*this);
}
void Rigidbody::onDisable() {
    if (!started()) return;
    if (PhysicsScene* s = PhysicsScene::current()) s->bodyLeft(*this);
}
void Rigidbody::onRemove() {
    if (PhysicsScene* s = PhysicsScene::current()) s->bodyLeft(*this);
}
