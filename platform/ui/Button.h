#pragma once
// A button. A press runs the scene's `onClick` bindings, then the listeners added at run time,
// each in the order it was added. Presses reach the button in the frame's UI-event step, queued
// by the input back end or a playtest (`Press`), or by a key of a `shortcut` action going down in
// that frame when the button is the topmost shown one with that key (a popup's over the HUD's
// under it); a press counts only while the button is shown and interactable.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/input/Bindings.h"
#include "platform/ui/Image.h"

// The actions whose keys press a button as a click does, by their names: one ("Pause",
// "Choice2") or a list (["No", "Back"]); none by default.
struct ActionShortcut {
    std::vector<Action> actions;
};

template <>
struct Codec<ActionShortcut> {
    static ActionShortcut read(const Data& d, Resolver& r);
    static Data write(const ActionShortcut& s);
    static std::string typeName() { return "action or [action, …]"; }
};

class Button : public Component {
    BUSY_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<OperationBinding> onClick;
    ActionShortcut shortcut;

    void onCreate() override;

    // A listener belongs to `owner`: once that component is gone the listener does nothing.
    void AddListener(Component& owner, std::function<void()> action);
    size_t listenerCount() const { return listeners_.size(); }

    bool canPress() const;  // shown and interactable
    // Queues a press for the next UI-event step.
    void Press();
    // The UI-event step delivers a press: runs every listener now, if the button can be pressed.
    void click();
    // The button's graphic: the image on its own object (an empty reference when it has none).
    Ref<Image> image() const;

private:
    struct Listener {
        LifeHandle owner;
        std::function<void()> action;
    };
    std::vector<Listener> listeners_;
};
