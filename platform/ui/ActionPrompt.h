#pragma once
// The key or pad button that does an action, on a label beside the button it belongs to (the
// action button, getting in and out, the pause): the glyph of the device the player last
// pressed with, so a pad's player reads "A" where a keyboard's reads "Space".
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class ActionPrompt : public Component {
    BUSY_COMPONENT(ActionPrompt)
public:
    std::string action;  // scene data: an action's name ("Use", "EnterExit", "Pause")

    void start() override;  // refuses an action that does not exist, naming it
    void update() override;
};
