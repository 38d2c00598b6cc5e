#pragma once
// The end of the day. The level-up popup of the last level would offer a next level that does
// not exist; this closing screen covers it instead and takes the player back to the menu. It
// sits on the level-up popup and looks, each time the popup shows, whether the level won is
// the last of the play scene's levels. The win flow itself (its ad break, unlocking, popup)
// runs as for every level.
#include "frontend/lvl.h"
#include "level/GameManager.h"
#include "platform/Platform.h"

class ClosingScreen : public Component {
    BUSY_COMPONENT(ClosingScreen)
public:
    Ref<GameManager> gameManager;  // its level manager says which level was won
    Ref<lvl> levels;               // the play scene's level roots: the last one ends the day
    Ref<SceneObject> panel;        // the closing screen, hidden in the scene data

    void onEnable() override;
};
