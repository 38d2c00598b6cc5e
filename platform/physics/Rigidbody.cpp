/*
 * Lists a body's settings for reflection and tells the current run's PhysicsScene when the body
 * joins or leaves. The first run does the first join; later enables and disables report the rest.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/Physics.h"

void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("bodyType", &Rigidbody::bodyType, "Static never moves, Kinematic follows its object, Dynamic is simulated")
        .field("mass", &Rigidbody::mass, "mass of a dynamic body")
        .field("drag", &Rigidbody::drag, "each step the velocity is divided by 1 + drag * step")
        .field("angularDrag", &Rigidbody::angularDrag, "the same for the turning speed")
        .field("useGravity", &Rigidbody::useGravity, "gravity pulls a dynamic body down")
        .field("freezeRotation", &Rigidbody::freezeRotation, "contacts never turn the body")
        .field("velocity", &Rigidbody::velocity, "world units per second; the scene gives the start, each step writes it back")
        .field("angularVelocity", &Rigidbody::angularVelocity, "radians per second about the world axes; written back each step");
}

// Like a collider, a body takes part from its first run while it is enabled.
void Rigidbody::start() {
    if (PhysicsScene* s = PhysicsScene::current()) s->bodyJoined(*this);
}
void Rigidbody::onEnable() {
    // The first enable comes before start(), which does the joining; without this check the body
    // would join twice.
    if (!started()) return;
    if (PhysicsScene* s = PhysicsScene::current()) s->bodyJoined(*this);
}
void Rigidbody::onDisable() {
    // A body disabled before its first run has not joined, so there is nothing to leave.
    if (!started()) return;
    if (PhysicsScene* s = PhysicsScene::current()) s->bodyLeft(*this);
}
void Rigidbody::onRemove() {
    // There is no started() check here, so bodyLeft can also arrive for a body that has already
    // left or never joined.
    if (PhysicsScene* s = PhysicsScene::current()) s->bodyLeft(*this);
}
