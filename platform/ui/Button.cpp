#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UILayer.h"

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable, "presses count only while set; the button looks dimmed otherwise")
        .field("onClick", &Button::onClick, "operations a press runs, before the listeners added while playing")
        .field("shortcut", &Button::shortcut, "keys that press it too while it is the topmost shown button with that key: a name (\"left\") or a list; none by default")
        .op("Press", &Button::Press, "queues a press for the next UI-event step");
}

void Button::onCreate() {
    if (!shortcut.keys.empty()) UIEvents::current().watchShortcut(*this);
}

void Button::AddListener(Component& owner, std::function<void()> action) {
    listeners_.push_back({LifeHandle(owner.lifeToken()), std::move(action)});
}

bool Button::canPress() const { return interactable && isShown(*this); }

void Button::Press() { UIEvents::current().queuePress(*this); }

void Button::click() {
    if (!canPress()) return;
    // Counts taken first: what a listener adds waits for the next press.
    size_t bindings = onClick.size(), listeners = listeners_.size();
    for (size_t i = 0; i < bindings && i < onClick.size(); ++i) onClick[i].invoke();
    for (size_t i = 0; i < listeners && i < listeners_.size(); ++i) {
        Listener l = listeners_[i];  // a copy: a listener may add listeners while it runs
        if (l.owner.alive()) RunGuarded(l.action);
    }
}

Ref<Image> Button::image() const { return GetComponent<Image>(); }

KeyShortcut Codec<KeyShortcut>::read(const Data& d, Resolver& r) {
    KeyShortcut s;
    if (d.isNull()) return s;
    auto one = [&](const Data& name) {
        std::optional<Key> key = keyFromName(Codec<std::string>::read(name, r));
        if (!key) reflectdetail::fail("expected a key name, got " + name.toText());
        s.keys.push_back(*key);
    };
    if (d.kind == Data::Kind::Array)
        for (const Data& item : d.items) one(item);
    else
        one(d);
    return s;
}

Data Codec<KeyShortcut>::write(const KeyShortcut& s) {
    if (s.keys.empty()) return Data{};
    if (s.keys.size() == 1) return Data::ofString(keyName(s.keys[0]));
    Data list = Data::array();
    for (Key k : s.keys) list.items.push_back(Data::ofString(keyName(k)));
    return list;
}
