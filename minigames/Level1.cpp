#include "minigames/Level1.h"

#include "frontend/levelmanager.h"
#include "level/GameManager.h"
#include "level/HUD_PopupManager.h"

void Level1::describe(Describe<Level1>& d) {
    d.field("GM", &Level1::GM).field("LM", &Level1::LM).field("hudM", &Level1::hudM);
}

void Level1::start() {
    SceneObject* managers = FindWithTag("GameManager");
    if (!managers) {
        LogError("Level1 on " + gameObject().path() + ": no active object tagged GameManager");
        return;
    }
    GM = managers->GetComponent<GameManager>();
    LM = managers->GetComponent<levelmanager>();
    hudM = managers->GetComponent<HUD_PopupManager>();
}
