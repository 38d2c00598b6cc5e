#pragma once
// The play scene's level switch: as the scene is created it activates the root of the
// selected level (level n is lvls[n - 1]); the level flow inside that root then runs.
#include <vector>

#include "platform/Platform.h"

class lvl : public Component {
    BUSY_COMPONENT(lvl)
public:
    std::vector<Ref<SceneObject>> lvls;  // level roots in level order, inactive in the data
    bool UseMyKey = false;               // a designer's override: play `key`, not the selection
    int key = 0;

    void onCreate() override;

private:
    void activateSelected();
    void leaveForLevelSelect(int selected);
};
