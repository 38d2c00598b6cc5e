#pragma once
// Switches the walkers of its object on when the player presses the level's start button: at
// its first run it adds a listener to the button of the game manager's HUD, after those it
// already has. Each press enables the NM_Patrol, then the NM_MoveToDes, of this object; a walker
// already on stays as it is and runs no start step again.
#include "platform/Platform.h"

class GameManager;

class startNavmesh : public Component {
    BUSY_COMPONENT(startNavmesh)
public:
    Ref<GameManager> GM;  // on the object tagged "GameManager", found at the first run

    void start() override;
    void startNM();
};
