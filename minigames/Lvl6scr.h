#pragma once
// A finish zone: the player walking in wins the level, or fails it, as the level says. Every
// entry of the player reports again; anything else entering is ignored.
#include "platform/Platform.h"

class GameManager;

class Lvl6scr : public Component {
    BUSY_COMPONENT(Lvl6scr)
public:
    Ref<GameManager> gamemanager;  // on the object that carries the level's game manager
    bool go = false;               // set: entering wins; clear: entering fails

    void onTriggerEnter(Collider& other) override;
};
