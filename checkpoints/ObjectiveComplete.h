#pragma once
// A minimal chain link like SimpleCheckpoint, with an objective name for the level designer;
// it reports nothing: ActivateNext only advances the chain.
#include "checkpoints/CheckpointTypes.h"
#include "platform/Platform.h"

class LevelManager;

class ObjectiveComplete : public Component {
    BUSY_COMPONENT(ObjectiveComplete)
public:
    Ref<LevelManager> LM;                          // found at start-up; not read
    std::string ObjectiveName;                     // not read
    TriggerType triggerType = TriggerType::Enter;  // not read

    void start() override;
    void ActivateNext();
};
