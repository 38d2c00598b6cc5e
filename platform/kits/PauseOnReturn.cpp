/*
 * Compares the background state with the last frame's and presses the pause button on return.
 */
#include "platform/kits/PauseOnReturn.h"

#include "platform/services/Device.h"

void PauseOnReturn::describe(Describe<PauseOnReturn>& d) {
    d.field("pauseButton", &PauseOnReturn::pauseButton, "the button pressed when the game comes back from the background, if it can be pressed")
        .state("away", &PauseOnReturn::away, "the game was in the background at the last frame");
}

void PauseOnReturn::update() {
    const bool now = Device::InBackground();
    if (away && !now && pauseButton && pauseButton->canPress()) pauseButton->Press();
    // Stored even when nothing was pressed, so each return gets one try.
    away = now;
}
