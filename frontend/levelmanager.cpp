#include "frontend/levelmanager.h"

#include <algorithm>
#include <string>

#include "frontend/LevelCount.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "platform/services/Device.h"
#include "platform/services/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void levelmanager::describe(Describe<levelmanager>& d) {
    d.state("level", &levelmanager::level, "the selected level, read from the progress when the screen starts")
        .field("levelIcons", &levelmanager::levelIcons, "icon of the unlocked entry at the same position")
        .field("container", &levelmanager::container, "parent of the level entries: child i is level i + 1")
        .field("lockImage", &levelmanager::lockImage, "image of the locked entries")
        .field("playScene", &levelmanager::playScene, "the scene whose level list says how many levels there are; empty: the container's entries are the levels")
        .field("entryTemplate", &levelmanager::entryTemplate, "makes the entries of levels the container lacks (its Number text and button argument set)")
        .field("entriesPerPage", &levelmanager::entriesPerPage, "entries a page shows, laid out as the first page's; 0: all on one page")
        .field("previousPage", &levelmanager::previousPage, "the button to the previous page, shown while there is one")
        .field("nextPage", &levelmanager::nextPage, "the button to the next page, shown while there is one")
        .state("page", &levelmanager::page, "the page shown, from 0: at start the one of the selected level")
        .op("showPreviousPage", &levelmanager::showPreviousPage, "shows the previous page of entries")
        .op("showNextPage", &levelmanager::showNextPage, "shows the next page of entries")
        .op("setupLevel", &levelmanager::setupLevel, "selects this level and opens the loading screen; a locked level is ignored");
}

void levelmanager::setLevel(int selectedLevel) {
    if (selectedLevel > ProgressStore::GetInt("openlevel")) return;
    ProgressStore::SetInt("key", selectedLevel);
    Scenes::Load("Loading");
}

void levelmanager::UpdateLevel(int levelNo) {
    // In one step that never lowers it: another run on the same save may have unlocked more
    // since this one last looked.
    if (ProgressStore::RaiseInt("openlevel", levelNo)) Log(std::to_string(levelNo));
}

int levelmanager::GetLevel() { return ProgressStore::GetInt("key"); }

void levelmanager::setupLevel(int selectedLevel) { setLevel(selectedLevel); }

void levelmanager::start() {
    // A failed level leaves play frozen; the screen always runs at normal speed.
    Time::setTimeScale(1);
    Device::SetOrientation(ScreenOrientation::LandscapeLeft);
    // Only "openlevel" marks a first run; whatever "key" held is replaced then.
    if (!ProgressStore::HasKey("openlevel")) {
        ProgressStore::RaiseInt("openlevel", 1);  // another run may have stored more meanwhile
        ProgressStore::SetInt("key", 1);
        Log("doesnt have key");
    }
    level = ProgressStore::GetInt("key");
    Log(std::to_string(ProgressStore::GetInt("key")));
    Log(std::to_string(ProgressStore::GetInt("")));
    levelTotal_ = static_cast<int>(container->childCount());
    matchEntriesToLevels();
    highlightEntry();
    showEntries();
    showPage(entriesPerPage > 0 ? (level - 1) / entriesPerPage : 0);
}

// The play scene's level list is the number of levels: entries are made for levels the scene
// data lacks and hidden for levels that do not exist.
void levelmanager::matchEntriesToLevels() {
    if (playScene.empty()) return;
    const int levels = levelCountOf(Scenes::Peek(playScene));
    if (levels < 0) {
        LogError("levelmanager: scene " + playScene + " has no level list");
        return;
    }
    SceneObject& entries = *container;
    for (int n = static_cast<int>(entries.childCount()) + 1; n <= levels; ++n) {
        if (!entryTemplate) {
            LogError("levelmanager: level " + std::to_string(n) + " has no entry and there is no entryTemplate");
            return;
        }
        makeEntry(n);
    }
    for (size_t i = static_cast<size_t>(levels); i < entries.childCount(); ++i) entries.child(i)->SetActive(false);
    levelTotal_ = std::min(levels, static_cast<int>(entries.childCount()));
}

// Entry n of a later page stands where the same entry of the first page does, with its key.
void levelmanager::makeEntry(int levelNumber) {
    SceneObject& entries = *container;
    SceneObject* entry = Instantiate(entryTemplate, {}, {}, &entries);
    if (!entry) return;
    entry->setName("Level" + std::to_string(levelNumber));
    const size_t perPage = static_cast<size_t>(entriesPerPage > 0 ? entriesPerPage : levelNumber);
    const SceneObject* model = entries.child((static_cast<size_t>(levelNumber) - 1) % perPage);
    UIRect* rect = entry->GetComponent<UIRect>();
    if (const UIRect* modelRect = model ? model->GetComponent<UIRect>() : nullptr; rect && modelRect && model != entry)
        rect->position = modelRect->position;
    if (Button* button = entry->GetComponent<Button>()) {
        for (OperationBinding& b : button->onClick) {
            b.argument = Data::ofNumber(levelNumber);
            b.hasArgument = true;
        }
        if (const Button* modelButton = model && model != entry ? model->GetComponent<Button>() : nullptr) button->shortcut = modelButton->shortcut;
    }
    if (SceneObject* number = entry->findChild("Number"))
        if (Text* t = number->GetComponent<Text>()) t->text = "Level " + std::to_string(levelNumber);
}

int levelmanager::pageCount() const {
    if (entriesPerPage <= 0) return 1;
    return std::max(1, (levelTotal_ + entriesPerPage - 1) / entriesPerPage);
}

void levelmanager::showPage(int shown) {
    if (entriesPerPage <= 0) return;
    const int pages = pageCount();
    page = std::clamp(shown, 0, pages - 1);
    SceneObject& entries = *container;
    for (int i = 0; i < levelTotal_ && i < static_cast<int>(entries.childCount()); ++i)
        entries.child(static_cast<size_t>(i))->SetActive(i / entriesPerPage == page);
    if (previousPage) previousPage->SetActive(page > 0);
    if (nextPage) nextPage->SetActive(page < pages - 1);
}

// The entry at position `level` is the one after the selected level's own entry.
void levelmanager::highlightEntry() {
    if (level < 0) return;
    SceneObject* entry = container->child(static_cast<size_t>(level));
    if (!entry) return;
    if (Animator* highlight = entry->GetComponent<Animator>()) highlight->setEnabled(true);
}

void levelmanager::showEntries() {
    const int unlocked = ProgressStore::GetInt("openlevel");
    SceneObject& entries = *container;
    for (size_t i = 0; i < entries.childCount(); ++i) {
        SceneObject& entry = *entries.child(i);
        Image* image = entry.GetComponent<Image>();
        const bool locked = static_cast<int>(i) >= unlocked;
        if (!image || (locked && entry.childCount() == 0)) {
            LogError("levelmanager: level entry " + entry.path() + " needs an Image and a first child");
            continue;
        }
        if (!locked) {
            if (i < levelIcons.size()) image->sprite = levelIcons[i];
        } else {
            image->sprite = lockImage;
            entry.child(0)->SetActive(false);
        }
        markEntry(entry, static_cast<int>(i) + 1, unlocked);
    }
}

// An entry's optional marks: "Won" shows on a level whose next one it unlocked, "Unlock" on a
// locked level says which level to win for it.
void levelmanager::markEntry(SceneObject& entry, int levelNumber, int unlocked) {
    if (SceneObject* won = entry.findChild("Won")) won->SetActive(levelNumber < unlocked);
    if (SceneObject* hint = entry.findChild("Unlock")) {
        const bool locked = levelNumber > unlocked;
        hint->SetActive(locked);
        if (Text* t = hint->GetComponent<Text>(); t && locked) t->text = "Win level " + std::to_string(levelNumber - 1) + " to unlock";
    }
}

void levelmanager::update() {
    // Held over several frames this asks again each frame; the last request of a frame decides.
    if (Input::GetAction(Action::Back)) Scenes::Load("Menu");
}
