#pragma once
// Navigation as game code sees it is the NavMeshAgent component; this is the back end behind
// it. The engine's navigation world implements NavigationScene and provides it to each run:
// agents tell it when they come and go and where they want to walk, and it writes back what
// each move did.
#include "platform/core/Math.h"

class NavMeshAgent;
class NavMeshObstacle;

class NavigationScene {
public:
    virtual ~NavigationScene() = default;
    // The navigation of the current run, or null when it has none.
    static NavigationScene* current();

    virtual void agentJoined(NavMeshAgent& a) = 0;
    virtual void agentLeft(NavMeshAgent& a) = 0;
    // Aims the agent at the mesh point nearest `target`; false when no mesh point is near.
    virtual bool setDestination(NavMeshAgent& a, Vec3 target) = 0;
    virtual void obstacleJoined(NavMeshObstacle& o) = 0;
    virtual void obstacleLeft(NavMeshObstacle& o) = 0;  // before it goes

protected:
    // What the back end writes into an agent: its handle, its destination and the last move.
    struct AgentState {
        Vec3 destination{};
        Vec3 velocity{};
        float remainingDistance = 0;
        bool hasPath = false;
        bool pathPending = false;
    };
    static AgentState stateOf(const NavMeshAgent& a);
    static void report(NavMeshAgent& a, const AgentState& s);
    static int& slotOf(NavMeshAgent& a);
};
