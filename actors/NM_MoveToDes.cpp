#include "actors/NM_MoveToDes.h"

void NM_MoveToDes::describe(Describe<NM_MoveToDes>& d) { d.field("goal", &NM_MoveToDes::goal); }

NM_MoveToDes::NM_MoveToDes() {
    agent.bindName(this, "agent");
    anim.bindName(this, "anim");
}

void NM_MoveToDes::start() {
    agent = GetComponent<NavMeshAgent>();
    agent->SetDestination(goal->position());
    anim = GetComponent<Animator>();
}

void NM_MoveToDes::update() {
    const Vec3 v = agent->velocity();
    anim->SetFloat("x", v.x);
    anim->SetFloat("y", v.y);
}
