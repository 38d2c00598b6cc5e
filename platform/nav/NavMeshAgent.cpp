#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/Navigation.h"

void NavMeshAgent::describe(Describe<NavMeshAgent>& d) {
    d.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("destination", &NavMeshAgent::destination_)
        .field("velocity", &NavMeshAgent::velocity_)
        .field("remainingDistance", &NavMeshAgent::remainingDistance_)
        .field("hasPath", &NavMeshAgent::hasPath_)
        .field("pathPending", &NavMeshAgent::pathPending_)
        .op("SetDestination", &NavMeshAgent::SetDestination);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    NavigationScene* nav = NavigationScene::current();
    return nav && nav->setDestination(*this, target);
}

void NavMeshAgent::start() {
    if (NavigationScene* nav = NavigationScene::current()) nav->agentJoined(*this);
}

void NavMeshAgent::onEnable() {
    // The first enable comes before the first run, which is when an agent joins.
    if (!started()) return;
    if (NavigationScene* nav = NavigationScene::current()) nav->agentJoined(*this);
}

void NavMeshAgent::onDisable() {
    if (NavigationScene* nav = NavigationScene::current()) nav->agentLeft(*this);
}

void NavMeshAgent::onRemove() {
    if (NavigationScene* nav = NavigationScene::current()) nav->agentLeft(*this);
}
