/*
 * Keeps one focus among the pressable buttons and turns the Press action into a press of the
 * focused one. On a frame's step(), candidates() gathers the buttons of the topmost focus-taking
 * order, settle() keeps the focus inside that group or picks a new one, the move actions shift it,
 * and Press queues it last. Because settle() comes first, the moves and the Press have a focused
 * button to work from whenever the group is not empty.
 */
#include "platform/ui/UIFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/RunStatic.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Bindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"

namespace {
RunStatic<UIFocus> focus;

// A button off its line counts for this much more than the same distance along it.
constexpr float kAcrossWeight = 2;

int orderOf(const Button& b) {
    const UILayer* l = enclosingLayer(b.gameObject());
    return l ? l->sortOrder : 0;
}

bool takesFocus(const Button& b) {
    const UILayer* l = enclosingLayer(b.gameObject());
    return !l || l->focus;
}

Vec2 centreOf(const Button& b) { return UIRect::rectOf(&b.gameObject()).centre(); }

// Top to bottom, then left to right, as a page is read.
bool readsBefore(const Button* a, const Button* b) {
    // The comparison is exact: a button a fraction of a unit higher reads first even from the far
    // right. A tolerance here could break the strict ordering std::sort needs.
    const LayoutRect ra = UIRect::rectOf(&a->gameObject()), rb = UIRect::rectOf(&b->gameObject());
    if (ra.min.y != rb.min.y) return ra.min.y < rb.min.y;
    return ra.min.x < rb.min.x;
}

bool hasShortcut(const Button& b, std::initializer_list<Action> actions) {
    return std::any_of(b.shortcut.actions.begin(), b.shortcut.actions.end(), [&](Action a) { return std::find(actions.begin(), actions.end(), a) != actions.end(); });
}
}  // namespace

UIFocus& UIFocus::current() { return focus.get(); }

void UIFocus::watch(Button& b) { buttons_.emplace_back(&b); }

// Pressability is checked at the call, since the button may have been hidden after the last step.
const Button* UIFocus::focused() const {
    const Button* b = focused_.get();
    return b && b->canPress() ? b : nullptr;
}

// One pass finds the top order and its buttons: a higher order empties the group, so orders 0, 10,
// 0, 10 leave the two of 10. Layers that share the top order form one group.
std::vector<Button*> UIFocus::candidates() const {
    std::vector<Button*> group;
    int top = std::numeric_limits<int>::min();
    for (const Ref<Button>& ref : buttons_) {
        Button* b = ref.get();
        if (!b || !b->canPress() || !takesFocus(*b)) continue;
        const int order = orderOf(*b);
        if (order > top) {
            group.clear();
            top = order;
        }
        if (order == top) group.push_back(b);
    }
    std::sort(group.begin(), group.end(), readsBefore);
    return group;
}

void UIFocus::remember() {
    Button* b = focused_.get();
    if (!b) return;
    UILayer* layer = enclosingLayer(b->gameObject());
    // Drops the layer's older entry, so it has one at most, along with entries whose layer is
    // gone.
    std::erase_if(remembered_, [&](auto& r) { return !r.first || r.first.get() == layer; });
    if (layer) remembered_.emplace_back(layer, b);
}

void UIFocus::settle(const std::vector<Button*>& group) {
    if (Button* b = focused_.get(); b && std::find(group.begin(), group.end(), b) != group.end()) return;
    // Must run before the focus is cleared. When a popup opens, this stores the button of the
    // screen below under its layer; when the popup closes, the loop below finds it again, provided
    // it can still be pressed.
    remember();
    focused_ = nullptr;
    if (group.empty()) return;
    const UILayer* layer = enclosingLayer(group.front()->gameObject());
    for (auto& [l, b] : remembered_)
        if (l.get() == layer && b && std::find(group.begin(), group.end(), b.get()) != group.end()) {
            focused_ = b;
            return;
        }
    // Where Enter went before there was a focus; else the way back, so that a stray press
    // never does what cannot be undone (quitting, restarting).
    auto first = std::find_if(group.begin(), group.end(), [](Button* b) { return hasShortcut(*b, {Action::Confirm}); });
    if (first == group.end())
        first = std::find_if(group.begin(), group.end(), [](Button* b) { return hasShortcut(*b, {Action::Back, Action::No, Action::Pause}); });
    focused_ = first != group.end() ? *first : group.front();
}

// (dx, dy) is a unit step along one axis. Going right from (100, 100), a button at (300, 100)
// scores 200, while one at (200, 180) scores 100 + 2 * 80 = 260, so the farther one in line wins.
// With no button that way the focus stays put.
void UIFocus::move(const std::vector<Button*>& group, float dx, float dy) {
    Button* from = focused_.get();
    if (!from) return;
    const Vec2 at = centreOf(*from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : group) {
        if (b == from) continue;
        const Vec2 d = centreOf(*b) - at;
        const float along = d.x * dx + d.y * dy;
        // Leaves out buttons behind or level with the focused one, which would otherwise score low
        // and win.
        if (along <= 0.5f) continue;
        const float score = along + kAcrossWeight * std::fabs(d.x * dy - d.y * dx);
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) focused_ = best;
}

// Looks at the shown buttons of every layer, not just the focus group, so a HUD button keeps its
// shortcut key while a popup holds the focus.
template <class Control>
bool UIFocus::claimed(Control c) const {
    return std::any_of(buttons_.begin(), buttons_.end(), [&](const Ref<Button>& ref) {
        const Button* b = ref.get();
        return b && b->canPress() && std::any_of(b->shortcut.actions.begin(), b->shortcut.actions.end(), [&](Action a) { return Bindings::current().bound(a, c); });
    });
}

bool UIFocus::takeMove(Action a) {
    const ActionBinding& b = Bindings::current().of(a);
    bool took = false;
    // The Take call stands left of the `||` so that it still runs after an earlier key was taken;
    // the other way round, a second key would stay down for others to see.
    for (Key k : b.keys)
        if (Input::GetKeyDown(k) && !claimed(k)) took = Input::TakeKeyDown(k) || took;
    for (PadButton p : b.buttons)
        if (Input::GetPadButtonDown(p) && !claimed(p)) took = Input::TakePadButtonDown(p) || took;
    return took;
}

void UIFocus::step(std::vector<Ref<Button>>& now) {
    std::erase_if(buttons_, [](const Ref<Button>& b) { return !b; });
    const std::vector<Button*> group = candidates();
    settle(group);
    if (group.empty()) return;
    // The layout's y runs down the screen.
    if (takeMove(Action::FocusUp)) move(group, 0, -1);
    if (takeMove(Action::FocusDown)) move(group, 0, 1);
    if (takeMove(Action::FocusLeft)) move(group, -1, 0);
    if (takeMove(Action::FocusRight)) move(group, 1, 0);
    if (takeMove(Action::FocusNext)) {
        // Steps through the group in reading order and wraps from the last button to the first.
        auto it = std::find(group.begin(), group.end(), focused_.get());
        focused_ = it == group.end() || it + 1 == group.end() ? group.front() : *(it + 1);
    }
    // Read after the moves, so a move and a Press in the same frame press the newly focused
    // button.
    if (Input::TakeActionDown(Action::Press)) now.emplace_back(focused_.get());
}
