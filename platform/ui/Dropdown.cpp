/*
 * Keeps the option texts and the selected index, and copies the selected text into the caption.
 * Methods that change the options or the selection end in refreshCaption, because the caption
 * holds a copy and does not follow by itself. The template lookups start from the item's text and
 * work outward to the item and its background.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

void Dropdown::describe(Describe<Dropdown>& d) {
    d.field("options", &Dropdown::options_, "the option texts, in order")
        .field("value", &Dropdown::value_, "index of the selected option")
        .field("captionText", &Dropdown::captionText, "optional label that shows the selected option")
        .field("itemTemplate", &Dropdown::itemTemplate, "inactive object the list is drawn from, one copy of its item per option")
        .field("itemText", &Dropdown::itemText, "the text inside the template's item; each copy shows its option there")
        .field("interactable", &Dropdown::interactable, "a click opens and closes the list only while set")
        .field("checklist", &Dropdown::checklist, "a list of steps: rows before the selection ticked, the selection highlighted, rows not pickable")
        .op("ClearOptions", &Dropdown::ClearOptions, "removes every option and selects index 0")
        .op("AddOptions", &Dropdown::AddOptions, "appends these option texts")
        .op("setSelectedIndex", &Dropdown::setSelectedIndex, "selects the option at this index, kept within the options")
        .op("Show", &Dropdown::Show, "expands the list")
        .op("Hide", &Dropdown::Hide, "collapses the list");
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    refreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    // The stored index is left alone: a scene value of 4 with two options selects 1, and selects 4
    // once three more are added.
    options_.insert(options_.end(), texts.begin(), texts.end());
    refreshCaption();
}

int Dropdown::selectedIndex() const {
    // With no options the upper bound below would be -1, under the lower one, which std::clamp
    // does not allow.
    if (options_.empty()) return 0;
    return std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setSelectedIndex(int index) {
    value_ = index;
    // Stores the clamped index for good: 7 among three options becomes 2, so add the options
    // before selecting.
    value_ = selectedIndex();
    refreshCaption();
}

Ref<SceneObject> Dropdown::templateItem() const {
    Text* t = itemText.get();
    return t ? t->gameObject().parent() : nullptr;
}

Ref<Image> Dropdown::itemBackground() const {
    SceneObject* item = templateItem().get();
    SceneObject* background = item ? item->child(0) : nullptr;
    return background ? background->GetComponent<Image>() : nullptr;
}

void Dropdown::refreshCaption() {
    Text* caption = captionText.get();
    if (!caption) return;
    caption->text = options_.empty() ? std::string() : options_[static_cast<size_t>(selectedIndex())];
}
