#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

void Dropdown::describe(Describe<Dropdown>& d) {
    d.field("options", &Dropdown::options_)
        .field("value", &Dropdown::value_)
        .field("captionText", &Dropdown::captionText)
        .field("itemTemplate", &Dropdown::itemTemplate)
        .field("itemText", &Dropdown::itemText)
        .field("interactable", &Dropdown::interactable)
        .op("ClearOptions", &Dropdown::ClearOptions)
        .op("AddOptions", &Dropdown::AddOptions)
        .op("setSelectedIndex", &Dropdown::setSelectedIndex)
        .op("Show", &Dropdown::Show)
        .op("Hide", &Dropdown::Hide);
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    refreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    options_.insert(options_.end(), texts.begin(), texts.end());
    refreshCaption();
}

int Dropdown::selectedIndex() const {
    if (options_.empty()) return 0;
    return std::clamp(value_, 0, static_cast<int>(options_.size()) - 1);
}

void Dropdown::setSelectedIndex(int index) {
    value_ = index;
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
