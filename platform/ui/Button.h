#pragma once
// A button. A press runs the scene's `onClick` bindings, then the listeners added at run time,
// each in the order it was added. Presses reach the button in the frame's UI-event step, queued
// by the input back end or a playtest (`Press`), or by a `shortcut` key going down in that
// frame when the button is the topmost shown one with that key (a popup's over the HUD's under
// it); a press counts only while the button is shown and interactable.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"

// Keys that press a button as a click does, by their key names: one ("left", "2") or a list
// (["space", "e"]); none by default.
struct KeyShortcut {
    std::vector<Key> keys;
};

template <>
struct Codec<KeyShortcut> {
    static KeyShortcut read(const Data& d, Resolver& r);
    static Data write(const KeyShortcut& s);
    static std::string typeName() { return "key or [key, …]"; }
};

class Button : public Component {
    BUSY_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<OperationBinding> onClick;
    KeyShortcut shortcut;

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
