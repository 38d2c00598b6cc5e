#pragma once
// A dropdown: a list of option texts with one selected, a caption that shows the selection, and
// a list that expands and collapses. The list is drawn from `itemTemplate` (an object the scene
// keeps inactive): one copy of its item per option, the item's text set to the option.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class Dropdown : public Component {
    BUSY_COMPONENT(Dropdown)
public:
    Ref<Text> captionText;           // optional: shows the selected option
    Ref<SceneObject> itemTemplate;   // the list's template
    Ref<Text> itemText;              // the text inside the template's item
    bool interactable = true;
    // A list of steps to show, not to choose from: the options before the selected one are done
    // (drawn ticked), the selected one is current (highlighted), and a click on a row picks
    // nothing. Only the game's code moves the selection.
    bool checklist = false;

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();  // also selects index 0
    void AddOptions(const std::vector<std::string>& texts);
    // Always within the options (0 when there are none).
    int selectedIndex() const;
    void setSelectedIndex(int index);

    // Expand and collapse the list; a dropdown whose object is deactivated collapses.
    void Show() { expanded_ = true; }
    void Hide() { expanded_ = false; }
    bool expanded() const { return expanded_; }

    // The template's item: the object that holds `itemText`. Its first child is the item's
    // background, whose image every listed option shows.
    Ref<SceneObject> templateItem() const;
    Ref<Image> itemBackground() const;

    void onEnable() override { refreshCaption(); }
    void onDisable() override { expanded_ = false; }

private:
    void refreshCaption();
    std::vector<std::string> options_;
    int value_ = 0;
    bool expanded_ = false;
};
