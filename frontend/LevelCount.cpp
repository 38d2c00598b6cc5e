/*
 * Searches the scene's object data depth first, an object's own components before its children,
 * and stops at the first level switch. The count and the names both come from that one search, so
 * they agree on the list.
 */
#include "frontend/LevelCount.h"

namespace {
// The level switch's list: found = false when the objects hold no level switch.
const Data* levelList(const Data& objects, bool& found) {
    if (objects.kind != Data::Kind::Array) return nullptr;
    for (const Data& o : objects.items) {
        if (const Data* components = o.find("components"); components && components->kind == Data::Kind::Array)
            for (const Data& c : components->items)
                if (const Data* type = c.find("type"); type && type->text == "lvl") {
                    // Set before the list is checked: a switch whose lvls is missing or no array
                    // still ends the search, and counts as 0 levels rather than -1.
                    found = true;
                    const Data* list = c.find("lvls");
                    return list && list->kind == Data::Kind::Array ? list : nullptr;
                }
        if (const Data* children = o.find("children"))
            if (const Data* list = levelList(*children, found); found) return list;
    }
    return nullptr;
}

const Data* levelListOf(const Data& playScene, bool& found) {
    found = false;
    const Data* objects = playScene.find("objects");
    return objects ? levelList(*objects, found) : nullptr;
}
}  // namespace

int levelCountOf(const Data& playScene) {
    bool found = false;
    const Data* list = levelListOf(playScene, found);
    return !found ? -1 : list ? static_cast<int>(list->items.size()) : 0;
}

const Data* levelRootName(const Data& playScene, int n) {
    bool found = false;
    const Data* list = levelListOf(playScene, found);
    // With three entries, n = 3 reads items[2], while 0 and 4 give null.
    if (!list || n < 1 || static_cast<size_t>(n) > list->items.size()) return nullptr;
    const Data& name = list->items[static_cast<size_t>(n) - 1];
    return name.kind == Data::Kind::String ? &name : nullptr;
}
