#pragma once
// Step 4 of the frame: the button presses queued since the last frame reach their buttons.
#include "engine/core/Engine.h"
#include "platform/ui/UIEvents.h"

class UIEventStage : public FrameStage {
public:
    void uiEvents() override { UIEvents::current().deliver(); }
    // Presses queued for the old scene's buttons are gone with them.
    void sceneChanged() override { UIEvents::current().clear(); }
};
