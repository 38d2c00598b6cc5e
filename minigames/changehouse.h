#pragma once
// Shows the house variant of the selected level's group: levels 1–4, 5–8 and 9–12 each have
// their own house. Any other level leaves the houses as the scene set them.
#include <vector>

#include "platform/Platform.h"

class changehouse : public Component {
    BUSY_COMPONENT(changehouse)
public:
    std::vector<Ref<SceneObject>> houses;  // the three variants, in the order of the groups

    static constexpr int kLevelsPerHouse = 4;
    static constexpr size_t kHouses = 3;

    void start() override;
    // The variant shown for a selected level, or -1 when the scene's own setting stays.
    static int houseFor(int level);
};
