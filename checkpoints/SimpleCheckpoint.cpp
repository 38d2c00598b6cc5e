/*
 * Registers the component's fields and leaves the whole chain advance to the shared helper.
 */
#include "checkpoints/SimpleCheckpoint.h"

#include "checkpoints/CheckpointChain.h"
#include "checkpoints/LevelLookup.h"
#include "level/LevelManager.h"

void SimpleCheckpoint::describe(Describe<SimpleCheckpoint>& d) {
    d.field("triggerType", &SimpleCheckpoint::triggerType, "kept for the level designer; nothing reads it")
        .internal("LM", &SimpleCheckpoint::LM, "the level manager, found at start-up; nothing reads it")
        .op("ActivateNext", &SimpleCheckpoint::ActivateNext, "advances the chain: the next link on, this one removed");
}

void SimpleCheckpoint::start() { LM = LevelManagerTaggedGameManager(); }

// Removal waits for the end of the frame, so a second call in the same frame activates the same
// next link again.
void SimpleCheckpoint::ActivateNext() { AdvanceChain(gameObject()); }
