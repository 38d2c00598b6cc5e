#include "actors/NM_Patrol.h"

void NM_Patrol::describe(Describe<NM_Patrol>& d) {
    d.field("points", &NM_Patrol::points)
        .field("MoveToStart", &NM_Patrol::MoveToStart)
        .field("isRandom", &NM_Patrol::isRandom)
        .field("destPoint", &NM_Patrol::destPoint)
        .field("go", &NM_Patrol::go)
        .op("GotoNextPoint", &NM_Patrol::GotoNextPoint);
}

NM_Patrol::NM_Patrol() {
    agent.bindName(this, "agent");
    anim.bindName(this, "anim");
}

void NM_Patrol::start() {
    agent = GetComponent<NavMeshAgent>();
    anim = GetComponent<Animator>();
}

void NM_Patrol::update() {
    if (!agent->pathPending() && agent->remainingDistance() < 0.5f && !go) {
        go = true;
        StartSequence(GotoNextPoint());
    }
    const Vec3 v = agent->velocity();
    anim->SetFloat("x", v.x);
    anim->SetFloat("y", v.y);
}

TimedSequence NM_Patrol::GotoNextPoint() {
    co_await Wait(4);
    const int count = static_cast<int>(points.size());
    if (count == 0) throw MissingReference("NM_Patrol on " + gameObject().path() + ": no patrol points");
    // A destPoint set from outside the list's range wraps round it.
    const int at = (destPoint % count + count) % count;
    const int next = isRandom ? Random::Range(0, count - 1) : at;
    agent->SetDestination(points[static_cast<size_t>(next)]->position());
    if (MoveToStart) destPoint = (at + 1) % count;
    go = false;
}
