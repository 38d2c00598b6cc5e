/*
 * Turns a frame's input into button clicks. deliver() empties the queue into a local list, offers
 * the frame's key and pad presses to a waiting capture, lets UIFocus add the focused button, adds
 * the shortcut buttons, then clicks the list in that order. Focus has to go before the shortcuts:
 * it takes the keys it uses, so that the shortcut scan does not act on them again. A frame whose
 * press is captured clicks nothing, queued presses included.
 */
#include "platform/ui/UIEvents.h"

#include <algorithm>
#include <optional>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/RunStatic.h"
#include "platform/input/Bindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIFocus.h"
#include "platform/ui/UILayer.h"

namespace {
RunStatic<UIEvents> events;
}  // namespace

UIEvents& UIEvents::current() { return events.get(); }

void UIEvents::queuePress(Button& b) { presses_.emplace_back(&b); }

void UIEvents::watchShortcut(Button& b) { shortcuts_.emplace_back(&b); }

namespace {
// Which of two shown buttons a key reaches: the one drawn on top (the higher layer, then the
// later in scene order).
bool above(const Button& a, const Button& b) {
    const UILayer* la = enclosingLayer(a.gameObject());
    const UILayer* lb = enclosingLayer(b.gameObject());
    // A button outside every layer ranks as order 0, so it lies over a layer with a negative
    // order.
    const int oa = la ? la->sortOrder : 0, ob = lb ? lb->sortOrder : 0;
    return oa != ob ? oa > ob : a.gameObject().orderKey() > b.gameObject().orderKey();
}
}  // namespace

void UIEvents::addShortcutPresses(std::vector<Ref<Button>>& now) {
    // The loop below uses each reference without a null check, so those of gone buttons must be
    // dropped first.
    std::erase_if(shortcuts_, [](const Ref<Button>& b) { return !b; });
    const Bindings& bindings = Bindings::current();
    // A key or a pad's button that went down, and the button it reaches.
    using Control = std::variant<Key, PadButton>;
    std::vector<std::pair<Control, Button*>> reached;
    // Keeps one button per control. If a key belongs to a button in layer 0 and to one in layer
    // 10, the second wins whichever is met first.
    const auto reach = [&](Control c, Button* b) {
        auto it = std::find_if(reached.begin(), reached.end(), [&](auto& r) { return r.first == c; });
        if (it == reached.end()) reached.emplace_back(c, b);
        else if (above(*b, *it->second)) it->second = b;
    };
    for (auto& ref : shortcuts_) {
        Button* b = ref.get();
        if (!b->canPress()) continue;
        for (Action a : b->shortcut.actions) {
            for (Key k : bindings.of(a).keys)
                if (Input::GetKeyDown(k)) reach(k, b);
            for (PadButton p : bindings.of(a).buttons)
                if (Input::GetPadButtonDown(p)) reach(p, b);
        }
    }
    std::vector<Button*> pressed;
    for (auto& [control, b] : reached)
        if (std::find(pressed.begin(), pressed.end(), b) == pressed.end()) pressed.push_back(b);
    for (Button* b : pressed) now.emplace_back(b);
}

void UIEvents::capturePress(Component& owner, std::function<void(Pressed)> taker) {
    capturer_ = LifeHandle(owner.lifeToken());
    taker_ = std::move(taker);
}

bool UIEvents::captured() {
    if (!taker_) return false;
    // Dropping the taker here also makes capturing() false once the owner is gone.
    if (!capturer_.alive()) {
        taker_ = nullptr;
        return false;
    }
    std::optional<Pressed> pressed;
    for (int i = 0; i < static_cast<int>(Key::Count) && !pressed; ++i)
        if (Input::TakeKeyDown(static_cast<Key>(i))) pressed = static_cast<Key>(i);
    for (int i = 0; i < static_cast<int>(PadButton::Count) && !pressed; ++i)
        if (Input::TakePadButtonDown(static_cast<PadButton>(i))) pressed = static_cast<PadButton>(i);
    if (!pressed) return false;
    // Every other press of this frame goes too: they came with the one taken.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) Input::TakeKeyDown(static_cast<Key>(i));
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) Input::TakePadButtonDown(static_cast<PadButton>(i));
    // The taker is moved out before it runs, so that it can call capturePress() for a next binding
    // without that request being wiped afterwards.
    auto taker = std::move(taker_);
    taker_ = nullptr;
    RunGuarded([&] { taker(*pressed); });
    return true;
}

void UIEvents::deliver() {
    // Presses queued by the listeners themselves wait for the next frame.
    std::vector<Ref<Button>> now = std::move(presses_);
    presses_.clear();
    if (captured()) return;
    UIFocus::current().step(now);
    addShortcutPresses(now);
    // The reference is resolved just before its click, because an earlier click in this loop may
    // have removed the button.
    for (auto& b : now)
        if (Button* button = b.get()) button->click();
}
