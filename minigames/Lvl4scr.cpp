#include "minigames/Lvl4scr.h"

#include "level/GameManager.h"

void Lvl4scr::describe(Describe<Lvl4scr>& d) {
    d.field("gamemanager", &Lvl4scr::gamemanager).field("flaganimator", &Lvl4scr::flaganimator).op("win", &Lvl4scr::win);
}

void Lvl4scr::start() {
    flaganimator->setEnabled(true);
    Invoke("win", kWinAfterSeconds);
}

void Lvl4scr::win() { gamemanager->onSuccess(); }
