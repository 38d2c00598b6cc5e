/*
 * Looks up the run's navigation among the services and opens an agent's private fields to its back
 * end. Friendship is not inherited, so classes derived from NavigationScene reach those fields
 * through these static helpers.
 */
#include "platform/nav/Navigation.h"

#include "platform/nav/NavMeshAgent.h"
#include "platform/core/Services.h"

NavigationScene* NavigationScene::current() {
    return Services::Find<NavigationScene>();
}

NavigationScene::AgentState NavigationScene::stateOf(const NavMeshAgent& a) {
    return {a.destination_, a.velocity_, a.remainingDistance_, a.hasPath_, a.pathPending_};
}

void NavigationScene::report(NavMeshAgent& a, const AgentState& s) {
    a.destination_ = s.destination;
    a.velocity_ = s.velocity;
    a.remainingDistance_ = s.remainingDistance;
    a.hasPath_ = s.hasPath;
    a.pathPending_ = s.pathPending;
}

int& NavigationScene::slotOf(NavMeshAgent& a) { return a.slot_; }
