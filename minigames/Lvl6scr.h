#pragma once
// A finish zone: the player walking in wins the level, or fails it, as the level says; a
// failing zone says on the fail popup what happened there. Every entry of the player reports
// again; anything else entering is ignored.
#include <string>

#include "platform/Platform.h"

class GameManager;

class Lvl6scr : public Component {
    BUSY_COMPONENT(Lvl6scr)
public:
    Ref<GameManager> gamemanager;  // on the object that carries the level's game manager
    bool go = false;               // set: entering wins; clear: entering fails
    std::string failReason = "That was the wrong way!";  // the fail popup's line for a failing zone

    void onTriggerEnter(Collider& other) override;
};
