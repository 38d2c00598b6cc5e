#include "frontend/LevelCount.h"

namespace {
int countIn(const Data& objects) {
    if (objects.kind != Data::Kind::Array) return -1;
    for (const Data& o : objects.items) {
        if (const Data* components = o.find("components"); components && components->kind == Data::Kind::Array)
            for (const Data& c : components->items)
                if (const Data* type = c.find("type"); type && type->text == "lvl") {
                    const Data* list = c.find("lvls");
                    return list && list->kind == Data::Kind::Array ? static_cast<int>(list->items.size()) : 0;
                }
        if (const Data* children = o.find("children"))
            if (int n = countIn(*children); n >= 0) return n;
    }
    return -1;
}
}  // namespace

int levelCountOf(const Data& playScene) {
    const Data* objects = playScene.find("objects");
    return objects ? countIn(*objects) : -1;
}
