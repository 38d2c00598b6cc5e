#pragma once
// Pauses the game the way a phone does when it comes back from the background: when the game
// returns (the window has the focus again), it presses `pauseButton` if that can be pressed
// then, through the button's own path, so the pause popup and everything the button does follow.
// While the game is away its time holds, so nothing has moved on meanwhile.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Button.h"

class PauseOnReturn : public Component {
    BUSY_COMPONENT(PauseOnReturn)
public:
    Ref<Button> pauseButton;
    bool away = false;  // the game was in the background at the last frame

    void update() override;
};
