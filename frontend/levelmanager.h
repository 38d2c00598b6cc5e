#pragma once
// The level-select screen of scene "levelselecion", and the one home of the level progress
// format: "openlevel" is the highest unlocked level, "key" the selected one (levels count from 1).
// The class-level operations need no instance: the level flow calls them from the play scene.
#include <vector>

#include "platform/Platform.h"
#include "platform/ui/Sprite.h"

class levelmanager : public Component {
    BUSY_COMPONENT(levelmanager)
public:
    int level = 1;                  // the selected level as read when the screen starts
    std::vector<Sprite> levelIcons; // icon of the entry at the same position
    Ref<SceneObject> container;     // child i is the entry of level i + 1
    Sprite lockImage;

    // Selects a level and opens the loading screen; a locked level is ignored.
    static void setLevel(int selectedLevel);
    // Unlocks up to levelNo (never lowers the unlocked level).
    static void UpdateLevel(int levelNo);
    // The selected level.
    static int GetLevel();

    // Bound to the level entries' buttons; behaves as setLevel.
    void setupLevel(int selectedLevel);

    void start() override;
    void update() override;

private:
    void highlightEntry();
    void showEntries();
    void markEntry(SceneObject& entry, int levelNumber, int unlocked);
};
