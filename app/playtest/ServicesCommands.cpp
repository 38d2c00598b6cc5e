// Playtest commands of the platform services: the progress store, the ad service, sounds,
// animation controllers and the device; docs/playtest.md says what each does.
#include <algorithm>
#include <optional>

#include "app/playtest/Playtest.h"
#include "platform/animation/Animator.h"

namespace {
using namespace word;

// How far `expect ads` and `expect sounds` have looked, one per script.
struct AdsCursor {
    // Index of the first ad call that no `expect ads` has looked at yet.
    size_t next = 0;
};
// A type of its own because p.state is asked for by type, and the two logs are read at their own
// pace.
struct SoundCursor {
    size_t next = 0;
};

std::string joined(const std::vector<std::string>& items, const char* separator) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
    return out;
}

// What happened since the cursor; moves the cursor to the end.
std::vector<std::string> since(const std::vector<std::string>& all, size_t& cursor) {
    // min keeps the start within the list should the cursor lie beyond its end; an iterator past
    // end() would be undefined.
    std::vector<std::string> out(all.begin() + static_cast<long>(std::min(cursor, all.size())), all.end());
    // Moves before the caller compares, so entries are used up even when the check fails, and the
    // next check starts after them.
    cursor = all.size();
    return out;
}

// "load rewarded 0; load rewarded 1" → its calls; "none" → no call.
std::vector<std::string> adCalls(const std::string& text) {
    std::vector<std::string> calls;
    size_t at = 0;
    // The test is <= so that a last piece is read even when at equals the length; semi is then the
    // length and at goes one beyond it, which ends the loop. Blank pieces are dropped: "a;; b;"
    // gives "a" and "b".
    while (at <= text.size()) {
        size_t semi = std::min(text.find(';', at), text.size());
        std::string call = text.substr(at, semi - at);
        size_t a = call.find_first_not_of(" \t"), b = call.find_last_not_of(" \t");
        if (a != std::string::npos) calls.push_back(call.substr(a, b - a + 1));
        at = semi + 1;
    }
    // "none" has this meaning only when it stands alone; next to other calls it is compared as a
    // call.
    if (calls.size() == 1 && calls[0] == "none") calls.clear();
    return calls;
}

void addStoreCommands(PlaytestCommands& t) {
    // Word indexes count from the first argument after the command's name: here 0 is KEY and 1 is
    // N.
    t.add({"store set", {text("KEY"), number("N", kInt32Range)}, kSetup, [](Playtest& p, const CommandWords& w) {
               p.game().services().store->setInt(w.text(0), w.integer(1));
           }});
    t.add({"store clear", {}, kSetup, [](Playtest& p, const CommandWords&) { p.game().services().store->clear(); }});
    t.add({"expect store", {text("KEY"), number("N", kInt32Range)}, 0, [](Playtest& p, const CommandWords& w) {
               // What the store holds, not a write this run keeps after the disk refused it.
               const std::string& key = w.text(0);
               const std::optional<int> saved = p.game().services().store->saved(key);
               const std::string got = saved ? std::to_string(*saved) : "no value (reads 0)";
               // A key with no saved value counts as 0, so `expect store KEY 0` passes for it; got
               // still says that there was no value.
               p.check(saved.value_or(0) == w.integer(1), "store " + quoted(key) + " = " + w.text(1), got);
           }});
}

void addAdsCommands(PlaytestCommands& t) {
    t.add({"ads rewarded", {number("N", kCountRange), choice({"available", "unavailable"})}, kSetup,
           [](Playtest& p, const CommandWords& w) {
               p.game().services().ads->setRewardedAvailable(w.integer(0), w.text(1) == "available");
           }});
    t.add({"ads interstitial-gap", {number("SECONDS", kSecondsRange)}, kSetup, [](Playtest& p, const CommandWords& w) {
               p.game().services().ads->setInterstitialGap(w.number(0));
           }});
    t.add({"expect ad", {choice({"none", "interstitial", "rewarded"}), word::optional(number("N", kCountRange))}, 0,
           [](Playtest& p, const CommandWords& w) {
               // Without a placement any of that kind will do.
               const auto& shown = p.game().services().ads->showing();
               const std::string kind = !shown ? "none" : shown->rewarded ? "rewarded" : "interstitial";
               const std::string is = shown ? kind + " " + std::to_string(shown->placement) : kind;
               const std::string want = w.has(1) ? w.text(0) + " " + std::to_string(w.integer(1)) : w.text(0);
               // With "rewarded 2" on screen, `expect ad rewarded 2` matches the full text and
               // `expect ad rewarded` matches the kind, while `expect ad rewarded 1` matches
               // neither and fails.
               p.check(want == is || want == kind, "an advertisement on screen: " + want, is);
           }});
    t.add({"ads close", {}, 0, [](Playtest& p, const CommandWords&) {
               // With no advertisement showing this is a failed check, and no close event is sent
               // to the game.
               if (!p.game().services().ads->showing()) {
                   p.check(false, "an advertisement on screen to close", "none");
                   return;
               }
               // The close goes in as an input event, so the game learns of it through its input
               // and not from a direct call on the ad service.
               InputEvent closed;
               closed.kind = InputEvent::Kind::AdClosed;
               p.game().input().apply(closed);
           }});
    t.add({"ads complete", {}, kSetup, [](Playtest& p, const CommandWords&) {
               p.game().services().ads->reportRewardedCompleted();
               // Runs a frame after the report, so the game has had a chance to act on it before
               // the next command.
               p.frames(1);
           }});
    t.add({"expect ads", {text("\"CALL; CALL…\"")}, 0, [](Playtest& p, const CommandWords& w) {
               // Takes all calls since the last `expect ads`, so a script has to list them in full
               // and in order; a call left out fails the check.
               std::vector<std::string> is = since(p.game().services().ads->calls(), p.state<AdsCursor>().next);
               std::vector<std::string> want = adCalls(w.text(0));
               // An empty list is shown as "none", the word a script uses to expect no calls.
               auto text = [](const std::vector<std::string>& v) { return v.empty() ? std::string("none") : joined(v, "; "); };
               p.check(is == want, "ad calls " + quoted(text(want)), quoted(text(is)));
           }});
}

void addSoundCommands(PlaytestCommands& t) {
    t.add({"expect sounds", {repeated(text("CLIP"))}, 0, [](Playtest& p, const CommandWords& w) {
               // Compares the clips played since the last `expect sounds`, with order and repeats
               // counting: after "hit hit", expecting one "hit" fails.
               std::vector<std::string> is = since(p.game().services().audio->oneShots(), p.state<SoundCursor>().next);
               std::vector<std::string> want = w.texts(0);
               // A lone "none" means silence, so a single clip of that name cannot be expected.
               if (want.size() == 1 && want[0] == "none") want.clear();
               auto text = [](const std::vector<std::string>& v) { return v.empty() ? std::string("no sound") : joined(v, " "); };
               p.check(is == want, "sounds " + text(want), text(is));
           }});
}

void addAnimatorCommands(PlaytestCommands& t) {
    t.add({"expect param", {path(), text("NAME"), value()}, 0, [](Playtest& p, const CommandWords& w) {
               Animator& a = p.component<Animator>(w.path(0));
               const AnimatorParameter* param = a.parameter(w.text(1));
               // A missing parameter is a LookupError, not a failed comparison, so a misspelt name
               // is not mistaken for a wrong value.
               if (!param) throw LookupError{"the Animator on " + w.text(0) + " has no parameter " + quoted(w.text(1))};
               // Going through the codec gives one comparison whatever the parameter's type. The
               // codec must write a "value" entry, as find's result is dereferenced; the entry is
               // copied because the record it sits in is a temporary that ends with this
               // statement.
               Data is = *Codec<AnimatorParameter>::write(*param).find("value");
               Data want = w.value(2);
               p.check(is.matches(want), "parameter " + w.text(1) + " = " + want.toText(), is.toText());
           }});
    t.add({"expect state", {path(), number("LAYER", kCountRange), text("STATE")}, 0, [](Playtest& p, const CommandWords& w) {
               Animator& a = p.component<Animator>(w.path(0));
               int layer = w.integer(1);
               // kCountRange already keeps out negative numbers, so the upper end is the one left
               // to test. Layers count from 0: with two layers, 2 is refused.
               if (layer >= a.layerCount()) throw LookupError{"the Animator on " + w.text(0) + " has no layer " + w.text(1)};
               std::string is = a.currentState(layer);
               // The target of a running cross-fade does not count as the state; it is added to
               // the message to explain a state that has not changed over yet.
               std::string fading = a.crossFadeTarget(layer);
               p.check(is == w.text(2), "layer " + w.text(1) + " in state " + quoted(w.text(2)),
                       quoted(is) + (fading.empty() ? "" : " fading to " + quoted(fading)));
           }});
}

void addDeviceCommands(PlaytestCommands& t) {
    // A word added to this choice needs its own line below, or its value stays empty and is
    // compared as "".
    t.add({"expect device",
           {choice({"orientation", "touches-as-mouse", "cursor-visible", "cursor-locked", "quit", "link", "clipboard", "toast"}, "KEY"),
            text("VALUE")},
           0, [](Playtest& p, const CommandWords& w) {
               const DeviceService& d = *p.game().services().device;
               const std::string& key = w.text(0);
               // Flags become text because VALUE is compared as text: "true" matches, "True" and
               // "1" do not.
               auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
               std::string is;
               if (key == "orientation") is = orientationName(d.orientation());
               if (key == "touches-as-mouse") is = flag(d.touchesAsMouse());
               if (key == "cursor-visible") is = flag(d.cursorVisible());
               if (key == "cursor-locked") is = flag(d.cursorLocked());
               if (key == "quit") is = flag(d.quitRequested());
               // Looks at the latest link alone. With none opened the value is "", so expecting ""
               // checks that no link was opened.
               if (key == "link") is = d.openedLinks().empty() ? "" : d.openedLinks().back();
               if (key == "clipboard") is = d.clipboard();
               // Works as for links: the text of the latest toast, or "" when there has been none.
               if (key == "toast") is = d.toasts().empty() ? "" : d.toasts().back().text;
               p.check(is == w.text(1), key + " " + quoted(w.text(1)), quoted(is));
           }});
}
}  // namespace

// The one function here that other files can call; a new group of commands is registered only once
// its add function is called from here.
void addServicesCommands(PlaytestCommands& t) {
    addStoreCommands(t);
    addAdsCommands(t);
    addSoundCommands(t);
    addAnimatorCommands(t);
    addDeviceCommands(t);
}
