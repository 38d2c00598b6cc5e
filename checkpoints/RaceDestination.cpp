/*
 * Looks up the level manager at start-up and, on each entry, logs the entering object's name and
 * fails the level if its tag is "Rival".
 */
#include "checkpoints/RaceDestination.h"

#include "checkpoints/LevelLookup.h"
#include "level/LevelManager.h"
#include "platform/physics/Collider.h"

void RaceDestination::describe(Describe<RaceDestination>& d) {
    d.internal("LM", &RaceDestination::LM, "the level manager, found at start-up; a rival's arrival fails it");
}

void RaceDestination::start() { LM = LevelManagerTaggedLevelManager(); }

void RaceDestination::onTriggerEnter(Collider& other) {
    Log(other.gameObject().name());
    if (other.gameObject().tag() == "Rival") LM->Failed();
}
