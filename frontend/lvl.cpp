#include "frontend/lvl.h"

#include <algorithm>
#include <string>

#include "platform/services/ProgressStore.h"

void lvl::describe(Describe<lvl>& d) {
    d.field("lvls", &lvl::lvls, "the level roots in level order (level n at n - 1), inactive in the data")
        .field("UseMyKey", &lvl::UseMyKey, "a designer's override: activate the root of key, not the stored selection")
        .field("key", &lvl::key, "the level number UseMyKey plays");
}

void lvl::onCreate() {
    if (UseMyKey) {
        const int count = static_cast<int>(lvls.size());
        if (key < 1 || key > count) {
            LogError("lvl: UseMyKey level " + std::to_string(key) + " has no root (" + std::to_string(count) + " levels)");
            return;
        }
        lvls[static_cast<size_t>(key - 1)]->SetActive(true);
        return;
    }
    activateSelected();
}

void lvl::activateSelected() {
    const int selected = ProgressStore::GetInt("key");
    if (selected < 1 || selected > static_cast<int>(lvls.size())) {
        leaveForLevelSelect(selected);
        return;
    }
    Ref<SceneObject>& root = lvls[static_cast<size_t>(selected - 1)];
    Log(root->name());
    root->SetActive(true);
}

// After the last level is won, the next-level action selects a level that does not exist (and
// a stored 0 names none). Rather than a play scene with no level in it, the player goes back to
// the level select with the nearest real level selected, so "key" again names a playable level.
void lvl::leaveForLevelSelect(int selected) {
    const int nearest = std::clamp(selected, 1, std::max<int>(1, static_cast<int>(lvls.size())));
    Log("no level " + std::to_string(selected) + ", back to level select");
    ProgressStore::SetInt("key", nearest);
    Scenes::Load("levelselecion");
}
