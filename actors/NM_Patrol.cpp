/*
 * Alternates between update, which notices an arrival, and the sequence GotoNextPoint, which
 * pauses and sets the next destination. The flag go passes between them so that one leg runs at a
 * time.
 */
#include "actors/NM_Patrol.h"

void NM_Patrol::describe(Describe<NM_Patrol>& d) {
    d.field("points", &NM_Patrol::points, "the patrol points, in order")
        .field("MoveToStart", &NM_Patrol::MoveToStart, "move on to the next point after each leg, the first after the last")
        .field("isRandom", &NM_Patrol::isRandom, "draw each point at random, never the last")
        .state("destPoint", &NM_Patrol::destPoint, "the position in points of the next point to walk to")
        .state("go", &NM_Patrol::go, "a leg is scheduled: its 4 s pause is running")
        .internal("agent", &NM_Patrol::agent, "the navigation agent of this object")
        .internal("anim", &NM_Patrol::anim, "the animation controller of this object")
        .op("GotoNextPoint", &NM_Patrol::GotoNextPoint, "one leg: 4 s, then aims at the next point");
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
    // Checked before the modulo below, which would divide by zero on an empty list. The throw
    // leaves go set, so no further leg is scheduled.
    if (count == 0) throw MissingReference("NM_Patrol on " + gameObject().path() + ": no patrol points");
    // A destPoint set from outside the list's range wraps round it.
    const int at = (destPoint % count + count) % count;
    // With four points the random draw gives 0, 1 or 2; in order, a destPoint of -1 has become 3.
    const int next = isRandom ? Random::Range(0, count - 1) : at;
    agent->SetDestination(points[static_cast<size_t>(next)]->position());
    // After point 3 of four comes 0; without MoveToStart destPoint keeps its value.
    if (MoveToStart) destPoint = (at + 1) % count;
    // Cleared only after the new destination is set, or update could take the old arrival for a
    // new one.
    go = false;
}
