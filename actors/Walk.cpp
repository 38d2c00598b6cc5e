/*
 * Steers the navigation agent of its own object: start() fetches the agent and aims it once, and
 * update() repeats the aim through SetDestination().
 */
#include "actors/Walk.h"

void Walk::describe(Describe<Walk>& d) {
    d.field("_destination", &Walk::_destination, "the target to follow; none: stand still")
        .field("anim", &Walk::anim, "held for the scene; not driven")
        .internal("_navMeshAgent", &Walk::_navMeshAgent, "the navigation agent of this object")
        .op("SetDestination", &Walk::SetDestination, "aims the agent at where the target stands now");
}

void Walk::start() {
    _navMeshAgent = GetComponent<NavMeshAgent>();
    if (!_navMeshAgent) {
        LogError("The nav mesh agent component is not attached to" + gameObject().name());
        inert_ = true;
        return;
    }
    SetDestination();
}

void Walk::update() { SetDestination(); }

void Walk::SetDestination() {
    // The target is tested on each call, so one assigned mid-game is followed from the next frame.
    if (inert_ || !_destination) return;
    _navMeshAgent->SetDestination(_destination->position());
}
