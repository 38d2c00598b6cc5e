#pragma once
// Hides the pointer cursor at its first run and holds it locked at the centre of the game view
// every frame.
#include "platform/Platform.h"

class CursorLockHide : public Component {
    BUSY_COMPONENT(CursorLockHide)
public:
    void start() override;
    void update() override;
};
