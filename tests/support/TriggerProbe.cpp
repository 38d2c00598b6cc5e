#include "tests/support/TriggerProbe.h"

#include "platform/physics/Collider.h"

void TriggerProbe::describe(Describe<TriggerProbe>& d) {
    d.field("label", &TriggerProbe::label)
        .field("logStays", &TriggerProbe::logStays)
        .field("enters", &TriggerProbe::enters)
        .field("stays", &TriggerProbe::stays)
        .field("exits", &TriggerProbe::exits)
        .field("onEnter", &TriggerProbe::onEnter)
        .field("target", &TriggerProbe::target);
}

void TriggerProbe::say(const std::string& what, Collider& other) { Log(label + " " + what + " " + other.name()); }

void TriggerProbe::onTriggerEnter(Collider& other) {
    ++enters;
    say("enter", other);
    if (enters == 1) react();
}
void TriggerProbe::onTriggerStay(Collider& other) {
    ++stays;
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
        if (auto* c = target->GetComponent<Collider>()) c->setEnabled(false);
        break;
    }
}
