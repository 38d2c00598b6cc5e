#pragma once
// The level-select screen of scene "levelselecion", and the one home of the level progress
// format: "openlevel" is the highest unlocked level, "key" the selected one (levels count from 1).
// The class-level operations need no instance: the level flow calls them from the play scene.
// With `playScene` set, that scene's level list decides how many entries there are: entries past
// the scene's own are made from `entryTemplate`, laid out as the scene's first page is, and
// shown a page at a time.
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/core/Template.h"
#include "platform/ui/Sprite.h"

class levelmanager : public Component {
    BUSY_COMPONENT(levelmanager)
public:
    int level = 1;                  // the selected level as read when the screen starts
    std::vector<Sprite> levelIcons; // icon of the entry at the same position
    Ref<SceneObject> container;     // child i is the entry of level i + 1
    Sprite lockImage;
    std::string playScene;          // whose level switch counts the levels; empty: the entries do
    Template entryTemplate;         // makes the entries the scene data lacks
    int entriesPerPage = 0;         // 0: one page holds them all
    Ref<SceneObject> previousPage;  // the page buttons, shown while there is a page that way
    Ref<SceneObject> nextPage;
    int page = 0;                   // the page shown, from 0

    // Selects a level and opens the loading screen; a locked level is ignored.
    static void setLevel(int selectedLevel);
    // Unlocks up to levelNo (never lowers the unlocked level).
    static void UpdateLevel(int levelNo);
    // The selected level.
    static int GetLevel();

    // Bound to the level entries' buttons; behaves as setLevel.
    void setupLevel(int selectedLevel);
    void showPreviousPage() { showPage(page - 1); }
    void showNextPage() { showPage(page + 1); }
    void showPage(int shown);
    int pageCount() const;

    void start() override;
    void update() override;

private:
    void matchEntriesToLevels();
    void makeEntry(int levelNumber);
    void highlightEntry();
    void showEntries();
    void markEntry(SceneObject& entry, int levelNumber, int unlocked);

    int levelTotal_ = 0;  // the entries that stand for a level
};
