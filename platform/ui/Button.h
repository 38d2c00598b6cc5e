#pragma once
// A button. A press runs the scene's `onClick` bindings, then the listeners added at run time,
// each in the order it was added. Presses reach the button in the frame's UI-event step, queued
// by the input back end or a playtest (`Press`), or by its `shortcut` key going down in that
// frame; a press counts only while the button is shown and interactable.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"

// A key that presses a button as a click does, by its key name ("left", "2", …); none by default.
struct KeyShortcut {
    std::string name;
    std::optional<Key> key;
};

template <>
struct Codec<KeyShortcut> {
    static KeyShortcut read(const Data& d, Resolver& r) {
        if (d.isNull()) return {};
        std::string name = Codec<std::string>::read(d, r);
        std::optional<Key> key = keyFromName(name);
        if (!key) reflectdetail::fail("expected a key name, got " + d.toText());
        return {name, key};
    }
    static Data write(const KeyShortcut& s) { return s.key ? Data::ofString(s.name) : Data{}; }
    static std::string typeName() { return "key"; }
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
