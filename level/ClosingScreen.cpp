/*
 * Each time it is enabled, compares the current level's number with the count of level roots and
 * shows the panel when they are equal.
 */
#include "level/ClosingScreen.h"

#include "level/LevelManager.h"

void ClosingScreen::describe(Describe<ClosingScreen>& d) {
    d.field("gameManager", &ClosingScreen::gameManager, "the game manager, whose level manager says which level was won")
        .field("levels", &ClosingScreen::levels, "the play scene's level switch; the last of its roots is the last level")
        .field("panel", &ClosingScreen::panel, "the closing screen shown over the level-up popup of the last level");
}

void ClosingScreen::onEnable() {
    // Levels count from 1, so the count is also the last level's number.
    const int last = static_cast<int>(levels->lvls.size());
    if (gameManager->levelManager->getLevelNumber() == last) panel->SetActive(true);
}
