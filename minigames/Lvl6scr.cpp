#include "minigames/Lvl6scr.h"

#include "level/GameManager.h"
#include "platform/physics/Collider.h"

void Lvl6scr::describe(Describe<Lvl6scr>& d) { d.field("gamemanager", &Lvl6scr::gamemanager).field("go", &Lvl6scr::go); }

void Lvl6scr::onTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (go)
        gamemanager->onSuccess();
    else
        gamemanager->onFail();
}
