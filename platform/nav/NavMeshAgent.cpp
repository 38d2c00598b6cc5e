/*
 * Connects an agent to the current run's navigation: it reports when it joins and leaves, and
 * passes on its destinations. The agent plans and moves nothing itself; the values registered as
 * internal are written by the back end through NavigationScene. Each call looks the navigation up
 * anew and copes with there being none.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/Navigation.h"

void NavMeshAgent::describe(Describe<NavMeshAgent>& d) {
    d.field("speed", &NavMeshAgent::speed, "the most units a second it walks")
        .field("angularSpeed", &NavMeshAgent::angularSpeed, "the most degrees a second it turns")
        .field("acceleration", &NavMeshAgent::acceleration, "units a second it gains or loses each second")
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance, "it stops this far before its destination")
        .field("radius", &NavMeshAgent::radius, "how far others and the mesh's edges keep from its centre")
        .field("height", &NavMeshAgent::height, "the room it needs above the floor")
        .internal("destination", &NavMeshAgent::destination_, "the mesh point it is aimed at")
        .internal("velocity", &NavMeshAgent::velocity_, "world units a second, after the latest move")
        .internal("remainingDistance", &NavMeshAgent::remainingDistance_,
                  "along the path to the destination, plus any gap the path cannot close; 0 with none")
        .internal("hasPath", &NavMeshAgent::hasPath_, "it has a destination")
        .internal("pathPending", &NavMeshAgent::pathPending_, "a destination is asked for and its path not yet planned")
        .op("SetDestination", &NavMeshAgent::SetDestination, "aims it at the mesh point nearest a world point");
}

// Without navigation the result is false, the same as when no mesh point is near, so a caller
// cannot tell the two apart.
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
    // Covers later enables only; start() has already done the first join, so the agent does not
    // join twice at the beginning.
    if (NavigationScene* nav = NavigationScene::current()) nav->agentJoined(*this);
}

// There is no started() check here, unlike in onEnable, so leaving may be reported for an agent
// that has not joined.
void NavMeshAgent::onDisable() {
    if (NavigationScene* nav = NavigationScene::current()) nav->agentLeft(*this);
}

void NavMeshAgent::onRemove() {
    if (NavigationScene* nav = NavigationScene::current()) nav->agentLeft(*this);
}
