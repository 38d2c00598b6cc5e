/*
 * Registers the component's fields and passes its own object to the shared chain helper, so the
 * link that gets removed is the object carrying this component.
 */
#include "checkpoints/ObjectiveComplete.h"

#include "checkpoints/CheckpointChain.h"
#include "checkpoints/LevelLookup.h"
#include "level/LevelManager.h"

void ObjectiveComplete::describe(Describe<ObjectiveComplete>& d) {
    d.internal("LM", &ObjectiveComplete::LM, "the level manager, found at start-up; nothing reads it")
        .field("ObjectiveName", &ObjectiveComplete::ObjectiveName, "kept for the level designer; nothing reads it")
        .field("triggerType", &ObjectiveComplete::triggerType, "kept for the level designer; nothing reads it")
        .op("ActivateNext", &ObjectiveComplete::ActivateNext, "advances the chain: the next link on, this one removed");
}

void ObjectiveComplete::start() { LM = LevelManagerTaggedGameManager(); }

// With fewer than two children under the parent nothing happens, and this link stays.
void ObjectiveComplete::ActivateNext() { AdvanceChain(gameObject()); }
