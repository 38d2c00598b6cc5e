#include "checkpoints/RaceDestination.h"

#include "checkpoints/LevelLookup.h"
#include "level/LevelManager.h"
#include "platform/physics/Collider.h"

void RaceDestination::describe(Describe<RaceDestination>&) {}

RaceDestination::RaceDestination() { LM.bindName(this, "LM"); }

void RaceDestination::start() { LM = LevelManagerTaggedLevelManager(); }

void RaceDestination::onTriggerEnter(Collider& other) {
    Log(other.gameObject().name());
    if (other.gameObject().tag() == "Rival") LM->Failed();
}
