#include "checkpoints/SimpleCheckpoint.h"

#include "checkpoints/CheckpointChain.h"
#include "checkpoints/LevelLookup.h"
#include "level/LevelManager.h"

void SimpleCheckpoint::describe(Describe<SimpleCheckpoint>& d) {
    d.field("triggerType", &SimpleCheckpoint::triggerType).op("ActivateNext", &SimpleCheckpoint::ActivateNext);
}

SimpleCheckpoint::SimpleCheckpoint() { LM.bindName(this, "LM"); }

void SimpleCheckpoint::start() { LM = LevelManagerTaggedGameManager(); }

void SimpleCheckpoint::ActivateNext() { AdvanceChain(gameObject()); }
