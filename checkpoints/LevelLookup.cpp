/*
 * Finds the level manager by a fresh tag search on each call and caches nothing, so a caller that
 * got null early can simply ask again later.
 */
#include "checkpoints/LevelLookup.h"

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/Platform.h"

LevelManager* LevelManagerTaggedLevelManager() {
    SceneObject* o = FindWithTag("LevelManager");
    return o ? o->GetComponent<LevelManager>() : nullptr;
}

LevelManager* LevelManagerTaggedGameManager() {
    SceneObject* o = FindWithTag("GameManager");
    if (!o) return nullptr;
    if (auto* lm = o->GetComponent<LevelManager>()) return lm;
    auto* gm = o->GetComponent<GameManager>();
    return gm ? gm->levelManager.get() : nullptr;
}
