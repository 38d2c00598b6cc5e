#include "platform/ui/Button.h"

#include "platform/run/Run.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UILayer.h"

void Button::describe(Describe<Button>& d) {
    d.field("interactable", &Button::interactable, "presses count only while set; the button looks dimmed otherwise")
        .field("onClick", &Button::onClick, "operations a press runs, before the listeners added while playing")
        .field("shortcut", &Button::shortcut, "a key that presses the button too, by its key name (\"left\", \"2\"); none by default")
        .op("Press", &Button::Press, "queues a press for the next UI-event step");
}

void Button::onCreate() {
    if (shortcut.key) UIEvents::current().watchShortcut(*this);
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
    Run& run = Run::current();
    for (size_t i = 0; i < listeners && i < listeners_.size(); ++i) {
        Listener l = listeners_[i];  // a copy: a listener may add listeners while it runs
        if (l.owner.alive()) run.log().guarded(l.action);
    }
}

Ref<Image> Button::image() const { return GetComponent<Image>(); }
