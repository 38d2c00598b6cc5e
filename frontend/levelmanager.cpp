#include "frontend/levelmanager.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/services/Device.h"
#include "platform/services/ProgressStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void levelmanager::describe(Describe<levelmanager>& d) {
    d.state("level", &levelmanager::level, "the selected level, read from the progress when the screen starts")
        .field("levelIcons", &levelmanager::levelIcons, "icon of the unlocked entry at the same position")
        .field("container", &levelmanager::container, "parent of the level entries: child i is level i + 1")
        .field("lockImage", &levelmanager::lockImage, "image of the locked entries")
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
    highlightEntry();
    showEntries();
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
