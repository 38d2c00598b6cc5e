#pragma once
// Walks its character from point to point, pausing 4 s at each. Each frame, once the agent has
// no path pending and is within 0.5 of its destination (an agent without one reads 0, so the
// first leg starts in the first frame), one leg is scheduled: GotoNextPoint waits 4 s, aims at
// the next point and, with MoveToStart, moves on to the one after (wrapping to the first). In
// random mode a point is drawn from all but the last. Deactivating the character stops a
// waiting leg and leaves `go` set, so the patrol does not resume. The controller's "x" and "y"
// follow the agent's world velocity as NM_MoveToDes's do.
#include <vector>

#include "platform/Platform.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavMeshAgent.h"

class NM_Patrol : public Component {
    BUSY_COMPONENT(NM_Patrol)
public:
    std::vector<Ref<SceneObject>> points;
    bool MoveToStart = false;
    bool isRandom = false;
    Ref<NavMeshAgent> agent;  // the agent of this object, taken at the first run
    Ref<Animator> anim;       // the controller of this object, taken at the first run

    void start() override;
    void update() override;
    TimedSequence GotoNextPoint();

private:
    int destPoint = 0;  // the next point to walk to
    bool go = false;    // a leg is scheduled (its pause is running)
};
