#pragma once
// A level that ends on a timer: the flag waves from the start and the level is won twelve
// seconds later.
#include "platform/Platform.h"
#include "platform/animation/Animator.h"

class GameManager;

class Lvl4scr : public Component {
    BUSY_COMPONENT(Lvl4scr)
public:
    Ref<GameManager> gamemanager;  // on the object that carries the level's game manager
    Ref<Animator> flaganimator;

    static constexpr float kWinAfterSeconds = 12.0f;

    void start() override;
    void win();
};
