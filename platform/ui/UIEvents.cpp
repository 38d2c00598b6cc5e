#include "platform/ui/UIEvents.h"

#include "platform/core/Input.h"
#include "platform/core/RunStatic.h"
#include "platform/ui/Button.h"

namespace {
RunStatic<UIEvents> events;
}  // namespace

UIEvents& UIEvents::current() { return events.get(); }

void UIEvents::queuePress(Button& b) { presses_.emplace_back(&b); }

void UIEvents::watchShortcut(Button& b) { shortcuts_.emplace_back(&b); }

void UIEvents::deliver() {
    // Presses queued by the listeners themselves wait for the next frame.
    std::vector<Ref<Button>> now = std::move(presses_);
    presses_.clear();
    std::erase_if(shortcuts_, [](const Ref<Button>& b) { return !b; });
    for (auto& b : shortcuts_)
        if (b->shortcut.key && Input::GetKeyDown(*b->shortcut.key)) now.push_back(b);
    for (auto& b : now)
        if (Button* button = b.get()) button->click();
}
