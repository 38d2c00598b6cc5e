#include "actors/Walk.h"

void Walk::describe(Describe<Walk>& d) {
    d.field("_destination", &Walk::_destination).field("anim", &Walk::anim).op("SetDestination", &Walk::SetDestination);
}

Walk::Walk() { _navMeshAgent.bindName(this, "_navMeshAgent"); }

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
    if (inert_ || !_destination) return;
    _navMeshAgent->SetDestination(_destination->position());
}
