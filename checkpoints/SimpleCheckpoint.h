#pragma once
// A minimal chain link: entering it does nothing; the scene (a button, an animation event)
// advances the chain through ActivateNext.
#include "checkpoints/CheckpointTypes.h"
#include "platform/Platform.h"

class LevelManager;

class SimpleCheckpoint : public Component {
    BUSY_COMPONENT(SimpleCheckpoint)
public:
    TriggerType triggerType = TriggerType::Enter;  // kept for the level designer; not read
    Ref<LevelManager> LM;                          // found at start-up; not read

    void start() override;
    void ActivateNext();
};
