/*
 * Starts the flag and schedules win, which passes the success on to the game manager.
 */
#include "minigames/Lvl4scr.h"

#include "level/GameManager.h"

void Lvl4scr::describe(Describe<Lvl4scr>& d) {
    d.field("gamemanager", &Lvl4scr::gamemanager, "the level's game manager, told of the win")
        .field("flaganimator", &Lvl4scr::flaganimator, "the flag's animation controller, switched on at the start")
        .op("win", &Lvl4scr::win, "wins the level; scheduled by name 12 s after the start");
}

void Lvl4scr::start() {
    flaganimator->setEnabled(true);
    // The string must match the name that describe registers for win; rename both together.
    Invoke("win", kWinAfterSeconds);
}

void Lvl4scr::win() { gamemanager->onSuccess(); }
