#pragma once
// Walks its character once to a goal: where the goal stands when this first runs (later moves of
// the goal are not followed). Every frame the controller's floats "x" and "y" take the agent's
// world velocity along x and along y, the vertical.
#include "platform/Platform.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavMeshAgent.h"

class NM_MoveToDes : public Component {
    BUSY_COMPONENT(NM_MoveToDes)
public:
    Ref<SceneObject> goal;
    Ref<NavMeshAgent> agent;  // the agent of this object, taken at the first run
    Ref<Animator> anim;       // the controller of this object, taken at the first run

    void start() override;
    void update() override;
};
