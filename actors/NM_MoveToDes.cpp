/*
 * Sends the agent off once in start, then copies its velocity to the animation controller each
 * frame. The goal must be set, and the object needs both a NavMeshAgent and an Animator.
 */
#include "actors/NM_MoveToDes.h"

void NM_MoveToDes::describe(Describe<NM_MoveToDes>& d) {
    d.field("goal", &NM_MoveToDes::goal, "where the character walks to, as it stands at the first run")
        .internal("agent", &NM_MoveToDes::agent, "the navigation agent of this object")
        .internal("anim", &NM_MoveToDes::anim, "the animation controller of this object");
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
