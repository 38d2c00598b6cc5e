/*
 * Fills three manager references once, from a single tagged object, and leaves them unset when
 * that object is not found.
 */
#include "minigames/Level1.h"

#include "frontend/levelmanager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"

void Level1::describe(Describe<Level1>& d) {
    d.internal("GM", &Level1::GM, "the game manager on the object tagged GameManager, found at start")
        .internal("LM", &Level1::LM, "the level select on that object, if it has one")
        .internal("hudM", &Level1::hudM, "the HUD manager on that object");
}

void Level1::start() {
    SceneObject* managers = FindWithTag("GameManager");
    if (!managers) {
        LogError("Level1 on " + gameObject().path() + ": no active object tagged GameManager");
        return;
    }
    // None of the three results is tested here, so code that comes to use them must check first,
    // LM above all.
    GM = managers->GetComponent<GameManager>();
    LM = managers->GetComponent<levelmanager>();
    hudM = managers->GetComponent<HUD_PopupManager>();
}
