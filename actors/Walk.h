#pragma once
// Keeps steering its character towards a target, following it as it moves: at its first run
// and every frame after, the agent is aimed at where the target stands now. With no target the
// agent is left alone. Without an agent on its object it writes one error line at its first run
// and does nothing after.
#include "platform/Platform.h"
#include "platform/animation/Animator.h"
#include "platform/nav/NavMeshAgent.h"

class Walk : public Component {
    BUSY_COMPONENT(Walk)
public:
    Ref<SceneObject> _destination;
    Ref<Animator> anim;  // held for the scene; walking shows through the agent's motion
    Ref<NavMeshAgent> _navMeshAgent;  // the agent of this object, taken at the first run

    void start() override;
    void update() override;
    void SetDestination();

private:
    bool inert_ = false;  // no agent: nothing to steer, ever
};
