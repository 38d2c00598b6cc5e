/*
 * Logs the contact callbacks of its object and, on the first trigger enter, performs one
 * configured reaction on target. Trigger callbacks also raise the counters that describe exposes
 * as state, while collision callbacks only log.
 */
#include "tests/support/TriggerProbe.h"

#include "platform/physics/Collider.h"

void TriggerProbe::describe(Describe<TriggerProbe>& d) {
    d.field("label", &TriggerProbe::label, "starts each of its log lines")
        .field("logStays", &TriggerProbe::logStays, "logs the stay callbacks too")
        .state("enters", &TriggerProbe::enters, "enter callbacks so far")
        .state("stays", &TriggerProbe::stays, "stay callbacks so far")
        .state("exits", &TriggerProbe::exits, "exit callbacks so far")
        .field("onEnter", &TriggerProbe::onEnter, "what its first enter does to target")
        .field("target", &TriggerProbe::target, "the object its first enter acts on");
}

void TriggerProbe::say(const std::string& what, Collider& other) { Log(label + " " + what + " " + other.name()); }

void TriggerProbe::onTriggerEnter(Collider& other) {
    ++enters;
    say("enter", other);
    // enters is already raised, so only the first enter reacts, whichever collider caused it. The
    // line is logged beforehand, so anything the reaction logs follows it.
    if (enters == 1) react();
}
void TriggerProbe::onTriggerStay(Collider& other) {
    ++stays;
    // The stay is counted even when logStays is off, so tests can check the count without a line
    // for each one.
    if (logStays) say("stay", other);
}
void TriggerProbe::onTriggerExit(Collider& other) {
    ++exits;
    say("exit", other);
}
void TriggerProbe::onCollisionEnter(Collider& other) { say("hit", other); }
void TriggerProbe::onCollisionExit(Collider& other) { say("parted", other); }

void TriggerProbe::react() {
    switch (onEnter) {
    case ProbeReaction::None:
        break;
    case ProbeReaction::DeactivateTarget:
        target->SetActive(false);
        break;
    case ProbeReaction::RemoveTarget:
        Remove(target.get());
        break;
    case ProbeReaction::DisableTarget:
        // Switches off the collider and leaves the object active; an object without a collider is
        // left as it is.
        if (auto* c = target->GetComponent<Collider>()) c->setEnabled(false);
        break;
    }
}
