/*
 * Takes a button from a press to the operations it runs, and reads and writes its shortcut as
 * scene data. Press only queues; click does the work, running the scene's bindings first and then
 * the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UILayer.h"

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable, "presses count only while set; the button looks dimmed otherwise")
        .field("onClick", &Button::onClick, "operations a press runs, before the listeners added while playing")
        .field("shortcut", &Button::shortcut, "actions whose keys press it too while it is the topmost shown button with that key: a name (\"Pause\") or a list; none by default")
        .op("Press", &Button::Press, "queues a press for the next UI-event step");
}

// Only a shortcut already set at creation is registered; focus watches every button.
void Button::onCreate() {
    if (!shortcut.actions.empty()) UIEvents::current().watchShortcut(*this);
    UIFocus::current().watch(*this);
}

// The owner's life token is kept with the action, so a listener whose owner is gone is passed over
// in click.
void Button::AddListener(Component& owner, std::function<void()> action) {
    listeners_.push_back({LifeHandle(owner.lifeToken()), std::move(action)});
}

bool Button::canPress() const { return interactable && isShown(*this); }

void Button::Press() { UIEvents::current().queuePress(*this); }

void Button::click() {
    // Checked when the press runs, so one queued before the button was hidden or disabled has no
    // effect.
    if (!canPress()) return;
    // Counts taken first: what a listener adds waits for the next press.
    size_t bindings = onClick.size(), listeners = listeners_.size();
    // The live size is tested as well, since an operation may shrink the list while it runs.
    for (size_t i = 0; i < bindings && i < onClick.size(); ++i) onClick[i].invoke();
    for (size_t i = 0; i < listeners && i < listeners_.size(); ++i) {
        Listener l = listeners_[i];  // a copy: a listener may add listeners while it runs
        if (l.owner.alive()) RunGuarded(l.action);
    }
}

Ref<Image> Button::image() const { return GetComponent<Image>(); }

// Accepts null for no shortcut, a single name or a list of names.
ActionShortcut Codec<ActionShortcut>::read(const Data& d, Resolver& r) {
    ActionShortcut s;
    if (d.isNull()) return s;
    auto one = [&](const Data& name) {
        std::optional<Action> action = actionFromName(Codec<std::string>::read(name, r));
        // The dereference below relies on this call not returning.
        if (!action) reflectdetail::fail("expected an action name (platform/input/Bindings.h), got " + name.toText());
        s.actions.push_back(*action);
    };
    if (d.kind == Data::Kind::Array)
        for (const Data& item : d.items) one(item);
    else
        one(d);
    return s;
}

// Writes the shortest form read accepts: null for none, a plain string for one action, a list for
// more.
Data Codec<ActionShortcut>::write(const ActionShortcut& s) {
    if (s.actions.empty()) return Data{};
    if (s.actions.size() == 1) return Data::ofString(actionName(s.actions[0]));
    Data list = Data::array();
    for (Action a : s.actions) list.items.push_back(Data::ofString(actionName(a)));
    return list;
}
