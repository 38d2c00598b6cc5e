#include "checkpoints/ObjectiveComplete.h"

#include "checkpoints/CheckpointChain.h"
#include "checkpoints/LevelLookup.h"
#include "level/LevelManager.h"

void ObjectiveComplete::describe(Describe<ObjectiveComplete>& d) {
    d.field("ObjectiveName", &ObjectiveComplete::ObjectiveName)
        .field("triggerType", &ObjectiveComplete::triggerType)
        .op("ActivateNext", &ObjectiveComplete::ActivateNext);
}

ObjectiveComplete::ObjectiveComplete() { LM.bindName(this, "LM"); }

void ObjectiveComplete::start() { LM = LevelManagerTaggedGameManager(); }

void ObjectiveComplete::ActivateNext() { AdvanceChain(gameObject()); }
