#pragma once
// The main menu of scene "Menu": play, rate us, and exit behind a confirmation popup. The
// interstitials go straight to the ad service and never hold the buttons up.
#include "platform/Platform.h"

class menu : public Component {
    BUSY_COMPONENT(menu)
public:
    Ref<SceneObject> exitpopup;

    void start() override;

    void play();
    void rateus();
    void exit();
    void exityes();
    void exitno();

private:
    TimedSequence closeexit();
};
