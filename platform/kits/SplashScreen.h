#pragma once
// The splash screen of the game's first scene: when it first runs it initialises the
// advertisement service (user consent given, CCPA applying, permission required) and asks for
// its next scene, which opens in the next frame.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class SplashScreen : public Component {
    BUSY_COMPONENT(SplashScreen)
public:
    std::string nextScene = "Menu";

    void start() override;
};
