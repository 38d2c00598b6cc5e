/*
 * Picks one house by the selected level when the scene starts, and leaves the scene alone if the
 * level or the list doesn't fit.
 */
#include "minigames/changehouse.h"

#include "frontend/levelmanager.h"

void changehouse::describe(Describe<changehouse>& d) {
    d.field("houses", &changehouse::houses, "the three house variants, for levels 1 to 4, 5 to 8 and 9 to 12");
}

int changehouse::houseFor(int level) {
    if (level < 1 || level > kLevelsPerHouse * static_cast<int>(kHouses)) return -1;
    // Subtracting 1 keeps the fourth level in its group: 4 gives 3 / 4 = 0, 5 gives 1 and 12 gives
    // 2.
    return (level - 1) / kLevelsPerHouse;
}

void changehouse::start() {
    if (houses.size() != kHouses) {
        LogError("changehouse on " + gameObject().path() + ": houses lists " + std::to_string(houses.size()) +
                 " variants, not 3; the houses stay as they are");
        return;
    }
    const int shown = houseFor(levelmanager::GetLevel());
    if (shown < 0) return;
    for (size_t i = 0; i < kHouses; ++i) houses[i]->SetActive(static_cast<int>(i) == shown);
}
