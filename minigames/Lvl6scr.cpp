/*
 * Turns the player's entry into a trigger into a win or a fail, chosen by the go flag.
 */
#include "minigames/Lvl6scr.h"

#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"
#include "platform/physics/Collider.h"

void Lvl6scr::describe(Describe<Lvl6scr>& d) {
    d.field("gamemanager", &Lvl6scr::gamemanager, "the level's game manager, told of the outcome")
        .field("go", &Lvl6scr::go, "set: the player entering wins the level; clear: it fails it")
        .field("failReason", &Lvl6scr::failReason, "a failing zone: what the fail popup says happened");
}

void Lvl6scr::onTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (go)
        gamemanager->onSuccess();
    else {
        // Set before onFail, so the reason is already in place when the failure is reported.
        HUD_PopupManager::failBecause(failReason);
        gamemanager->onFail();
    }
}
