#pragma once
// The finish volume of a race: every rival that reaches it fails the level.
#include "platform/Platform.h"

class LevelManager;

class RaceDestination : public Component {
    BUSY_COMPONENT(RaceDestination)
public:
    Ref<LevelManager> LM;  // found at start-up; receives Failed

    void start() override;
    void onTriggerEnter(Collider& other) override;
};
