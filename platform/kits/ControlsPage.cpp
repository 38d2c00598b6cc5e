/*
 * Shows each action's bindings a page at a time and lets the player replace one of them. Change
 * notes the row's action and the time, then asks UIEvents to capture the next press, which arrives
 * in take; that either refuses a clash or passes the changed bindings to ControlBindingsBackend.
 * update ends a wait that got no press in time, and Close ends it with the page. listeningTo ties
 * these together: it is -1 whenever no press is awaited.
 */
#include "platform/kits/ControlsPage.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/input/ControlBindings.h"
#include "platform/ui/UIEvents.h"

namespace {
// Measured in unscaled time, so the wait runs out even while the game's own time is slowed or
// frozen.
constexpr double kListenSeconds = 5;
// Row positions are cast straight to Action, so the enumerators must run from 0 without gaps, with
// Count last.
constexpr int kActions = static_cast<int>(Action::Count);

// Every key (or pad button and stick) of a binding, as the prompts name them.
std::string listed(const ActionBinding& b, InputDevice d) {
    // Each input goes to glyphOf in a binding of its own, so it is named singly: Space and E give
    // "Space, E", and no input at all gives "-".
    std::vector<std::string> names;
    if (d == InputDevice::Keyboard)
        for (Key k : b.keys) names.push_back(glyphOf({{k}, {}, {}}, d));
    else {
        for (PadButton p : b.buttons) names.push_back(glyphOf({{}, {p}, {}}, d));
        for (const AxisBinding& x : b.axes) names.push_back(glyphOf({{}, {}, {x}}, d));
    }
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "-" : out;
}
}  // namespace

void ControlsPage::describe(Describe<ControlsPage>& d) {
    d.field("rows", &ControlsPage::rows, "the page's lines, one an action: its name, its keys, its pad buttons")
        .field("message", &ControlsPage::message, "says what the last change did or what a change waits for")
        .field("pageText", &ControlsPage::pageText, "shows which page of the actions is on")
        .state("page", &ControlsPage::page, "the page shown, from 0")
        .state("listeningTo", &ControlsPage::listeningTo, "the action taking the next key or pad button pressed, -1 for none")
        .op("Open", &ControlsPage::Open, "shows the page (activates its object)")
        .op("Close", &ControlsPage::Close, "hides the page (deactivates its object); a change waiting for a press ends")
        .op("NextPage", &ControlsPage::NextPage, "the next page of actions, round to the first")
        .op("PreviousPage", &ControlsPage::PreviousPage, "the page before, round to the last")
        .op("Change", &ControlsPage::Change, "the action on that row (from 0) of the page takes the next key or pad button pressed")
        .op("ResetToDefaults", &ControlsPage::ResetToDefaults, "every action back to the game's keys and pad buttons, kept");
}

// Rounds up so a part-filled last page counts: 14 actions on 6 rows give (14 + 5) / 6 = 3 pages.
// An empty rows list counts as one row, which avoids dividing by zero.
int ControlsPage::pageCount() const {
    const int perPage = std::max<int>(1, static_cast<int>(rows.size()));
    return (kActions + perPage - 1) / perPage;
}

void ControlsPage::onEnable() {
    // page is open state that can hold a number beyond the last page, so it is brought into range
    // before show multiplies by it.
    page = std::clamp(page, 0, pageCount() - 1);
    show();
}

void ControlsPage::show() {
    const Bindings& b = Bindings::current();
    for (size_t i = 0; i < rows.size(); ++i) {
        Text* row = rows[i].get();
        // An unset row is skipped but still uses up its position, so the other rows keep the
        // numbers Change expects.
        if (!row) continue;
        const int index = page * static_cast<int>(rows.size()) + static_cast<int>(i);
        // The last page can have more rows than actions left; the spare ones are cleared or they
        // would keep the text of the page before.
        if (index >= kActions) {
            row->text.clear();
            continue;
        }
        const Action a = static_cast<Action>(index);
        row->text = std::string(actionTitle(a)) + ":  " + listed(b.of(a), InputDevice::Keyboard) + "  |  pad: " +
                    listed(b.of(a), InputDevice::Gamepad);
    }
    if (Text* t = pageText.get()) t->text = "Page " + std::to_string(page + 1) + " of " + std::to_string(pageCount());
}

void ControlsPage::Open() { gameObject().SetActive(true); }

void ControlsPage::Close() {
    // Without this a press made after the page is hidden would still rebind the action.
    if (listeningTo >= 0) UIEvents::current().cancelCapture();
    listeningTo = -1;
    gameObject().SetActive(false);
}

void ControlsPage::NextPage() {
    page = (page + 1) % pageCount();
    show();
}

void ControlsPage::PreviousPage() {
    // Adding pageCount() - 1 steps back without going negative: from page 0 of 3, (0 + 2) % 3 is
    // 2.
    page = (page + pageCount() - 1) % pageCount();
    show();
}

void ControlsPage::Change(int row) {
    const int index = page * static_cast<int>(rows.size()) + row;
    // With 6 rows, row 2 on page 1 is action 8. A row outside the list, or a spare one on the last
    // page, leaves everything as it was.
    if (row < 0 || row >= static_cast<int>(rows.size()) || index >= kActions) return;
    listeningTo = index;
    listenSince_ = Time::unscaledTime();
    const Action a = static_cast<Action>(index);
    if (Text* m = message.get()) m->text = std::string("Press a key or a pad button for ") + actionTitle(a);
    // The action is captured by value, so turning the page during the wait does not alter which
    // action gets the press.
    UIEvents::current().capturePress(*this, [this, a](UIEvents::Pressed p) { take(a, p); });
}

void ControlsPage::take(Action a, const std::variant<Key, PadButton>& pressed) {
    // Cleared before the clash check, so that a refused press ends the wait too and update does
    // not later report that nothing was pressed.
    listeningTo = -1;
    ControlBindingsBackend* kept = Services::Require<ControlBindingsBackend>("player's controls");
    Bindings b = Bindings::current();
    // Starts from the action's present binding: a new key replaces its keys and leaves its pad
    // buttons and sticks alone, and a new pad button leaves the keys.
    ActionBinding bound = b.of(a);
    std::optional<Action> clash;
    std::string name;
    if (const Key* k = std::get_if<Key>(&pressed)) {
        clash = b.clashOf(a, *k);
        bound.keys = {*k};
        name = glyphOf({{*k}, {}, {}}, InputDevice::Keyboard);
    } else {
        const PadButton p = std::get<PadButton>(pressed);
        clash = b.clashOf(a, p);
        bound.buttons = {p};
        name = glyphOf({{}, {p}, {}}, InputDevice::Gamepad);
    }
    Text* m = message.get();
    if (clash) {
        if (m) m->text = name + " is already " + actionTitle(*clash) + ": " + actionTitle(a) + " keeps what it had";
        return;
    }
    b.bind(a, bound);
    if (kept) kept->change(b);
    if (m) m->text = std::string(actionTitle(a)) + " is now " + name;
    show();
}

void ControlsPage::ResetToDefaults() {
    if (ControlBindingsBackend* kept = Services::Require<ControlBindingsBackend>("player's controls")) kept->change(Bindings::defaults());
    if (Text* m = message.get()) m->text = "Every action has the game's keys again";
    show();
}

void ControlsPage::update() {
    if (listeningTo < 0 || Time::unscaledTime() - listenSince_ < kListenSeconds) return;
    UIEvents::current().cancelCapture();
    // The message needs listeningTo to name the action, so it is written before the reset to -1.
    if (Text* m = message.get()) m->text = std::string("Nothing pressed: ") + actionTitle(static_cast<Action>(listeningTo)) + " keeps what it had";
    listeningTo = -1;
}
