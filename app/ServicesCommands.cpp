// Playtest commands of the platform services: the progress store, the ad service, sounds,
// animation controllers and the device. Besides the documented ones, this adds:
//   expect param PATH NAME VALUE       a parameter of the Animator on PATH (bool, int or float)
//   expect state PATH LAYER STATE      the current state of that layer (during a cross-fade, the
//                                      state being left; the target once the fade has ended)
//   expect device KEY VALUE            orientation landscape-left|portrait, touches-as-mouse,
//                                      cursor-visible, cursor-locked, quit (true|false),
//                                      link (the last link opened), clipboard (its text)
// `expect sounds` with no clip (or the single word none) expects no one-shot.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "app/Playtest.h"
#include "platform/animation/Animator.h"

namespace {
// Registers its commands through one public function that calls a helper per service. Validators
// settle the form of a line before the script runs, and the run lambdas lean on that when they
// index words or convert integers without testing again. What depends on the live game, such as a
// missing parameter or layer, is raised as a LookupError while running. Ad calls and sounds are
// compared as complete lists since the previous check of the same kind, using cursors kept in
// Playtest, so the order of expect lines matters.
std::string quote(const std::string& s) { return "\"" + s + "\""; }

// The word must be an integer to its last character, so 1.5 and 12x are refused. A number too
// large for long long is clamped by strtoll to the end of its range, which still lies outside the
// int limits that callers pass.
bool isInt(const std::string& w, long long lo, long long hi) {
    char* end = nullptr;
    long long v = std::strtoll(w.c_str(), &end, 10);
    return !w.empty() && *end == '\0' && v >= lo && v <= hi;
}
// Does no checking of its own: 12x would read as 12. Callers depend on a validator having passed
// the same word through isInt() with int limits.
int toInt(const std::string& w) { return static_cast<int>(std::strtoll(w.c_str(), nullptr, 10)); }

// The separator goes in front of each item but the first, so an empty list gives an empty string.
// Callers handle that case themselves to print a readable word.
std::string joined(const std::vector<std::string>& items, size_t from, const char* separator) {
    std::string out;
    for (size_t i = from; i < items.size(); ++i) out += (i > from ? separator : "") + items[i];
    return out;
}

// "load rewarded 0; load rewarded 1" → its calls; "none" → no call.
std::vector<std::string> adCalls(const std::string& text) {
    std::vector<std::string> calls;
    size_t at = 0;
    // The last piece has no semicolon, so its end is the text's size, and stepping past that ends
    // the loop. In the example above, the pieces end at 15 and 32, and the next start, 33, is
    // beyond the size of 32.
    while (at <= text.size()) {
        size_t semi = std::min(text.find(';', at), text.size());
        std::string call = text.substr(at, semi - at);
        size_t a = call.find_first_not_of(" \t"), b = call.find_last_not_of(" \t");
        // Pieces with nothing but blanks are dropped, so a trailing semicolon adds no call.
        if (a != std::string::npos) calls.push_back(call.substr(a, b - a + 1));
        at = semi + 1;
    }
    // The word none counts as no call only when it stands alone; next to other calls it is kept as
    // a call by that name.
    if (calls.size() == 1 && calls[0] == "none") calls.clear();
    return calls;
}

// The dereference is sound because component() throws a LookupError instead of returning null when
// the object has no Animator.
Animator& animatorOn(Playtest& p, const std::string& path) { return *p.component<Animator>(path); }

void addStoreCommands(PlaytestCommands& t) {
    t.add("store", {1, 3, [](Playtest& p, const ScriptLine& l) {
                        auto& store = *p.game().services().store;
                        // Anything other than clear is taken as set, and words 2 and 3 are read
                        // without a test. The validator makes this hold by accepting just those
                        // two forms at their exact lengths, which the range of 1 to 3 words alone
                        // would not ensure.
                        if (l.words[1].text == "clear")
                            store.clear();
                        else
                            store.setInt(l.words[2].text, toInt(l.words[3].text));
                    }, [](const ScriptLine& l) -> std::string {
                        if (l.words.size() == 2 && l.words[1].text == "clear") return {};
                        if (l.words.size() == 4 && l.words[1].text == "set" && isInt(l.words[3].text, INT_MIN, INT_MAX)) return {};
                        return "expected store set KEY N (a 32-bit integer) or store clear";
                    }});
    t.add("expect store", {2, 2, [](Playtest& p, const ScriptLine& l) {
                               auto& store = *p.game().services().store;
                               const std::string& key = l.words[2].text;
                               int want = toInt(l.words[3].text), is = store.getInt(key);
                               // Whether the key exists changes only the message. The check itself
                               // compares what getInt() returns, so it does not tell a missing key
                               // from a stored value equal to that result.
                               std::string got = store.hasKey(key) ? std::to_string(is) : "no value (reads 0)";
                               p.check(is == want, "store " + quote(key) + " = " + l.words[3].text, got);
                           }, [](const ScriptLine& l) -> std::string {
                               return isInt(l.words[3].text, INT_MIN, INT_MAX) ? "" : "expected a 32-bit integer, got " + quote(l.words[3].text);
                           }});
}

void addAdsCommands(PlaytestCommands& t) {
    t.add("ads", {1, 3, [](Playtest& p, const ScriptLine& l) {
                      auto& ads = *p.game().services().ads;
                      if (l.words[1].text == "complete") {
                          ads.reportRewardedCompleted();
                          // A frame is run after reporting completion, so the game can react
                          // before the next script line. Changing availability runs no frame.
                          p.frames(1);
                      } else {
                          ads.setRewardedAvailable(toInt(l.words[2].text), l.words[3].text == "available");
                      }
                  }, [](const ScriptLine& l) -> std::string {
                      if (l.words.size() == 2 && l.words[1].text == "complete") return {};
                      if (l.words.size() == 4 && l.words[1].text == "rewarded" && isInt(l.words[2].text, 0, INT_MAX) &&
                          (l.words[3].text == "available" || l.words[3].text == "unavailable"))
                          return {};
                      return "expected ads rewarded N available|unavailable or ads complete";
                  }});
    t.add("expect ads", {1, 1, [](Playtest& p, const ScriptLine& l) {
                             const auto& calls = p.game().services().ads->calls();
                             size_t& at = p.adsCursor();
                             // Takes the calls made since the last expect ads. The start is capped
                             // at the list's size because an iterator beyond the end would be
                             // invalid if the list were shorter than the cursor.
                             std::vector<std::string> since(calls.begin() + static_cast<long>(std::min(at, calls.size())), calls.end());
                             // Moves on before the comparison, so the calls are used up whether
                             // the check passes or fails. With three calls and the cursor at 1,
                             // this check sees the last two and the next one sees only calls made
                             // later. This differs from expect log, which stays put on failure.
                             at = calls.size();
                             std::vector<std::string> want = adCalls(l.words[2].text);
                             auto text = [](const std::vector<std::string>& v) { return v.empty() ? std::string("none") : joined(v, 0, "; "); };
                             // The lists must agree in length, order and text, so an extra call
                             // fails the check too. The command takes a single word, so calls
                             // containing blanks have to be quoted together.
                             p.check(since == want, "ad calls " + quote(text(want)), quote(text(since)));
                         }});
}

void addSoundCommands(PlaytestCommands& t) {
    // Zero words are allowed so that a bare expect sounds is valid: the loop below then adds
    // nothing, and the wanted list stays empty.
    t.add("expect sounds", {0, 1000, [](Playtest& p, const ScriptLine& l) {
                                const auto& played = p.game().services().audio->oneShots();
                                size_t& at = p.soundCursor();
                                std::vector<std::string> since(played.begin() + static_cast<long>(std::min(at, played.size())), played.end());
                                // Same rule as for ad calls: everything played up to now is used
                                // up by this check, whatever its outcome.
                                at = played.size();
                                std::vector<std::string> want;
                                for (size_t i = 2; i < l.words.size(); ++i) want.push_back(l.words[i].text);
                                if (want.size() == 1 && want[0] == "none") want.clear();
                                auto text = [](const std::vector<std::string>& v) { return v.empty() ? std::string("no sound") : joined(v, 0, " "); };
                                // Clips are compared in playing order, and a clip played twice has
                                // to be named twice.
                                p.check(since == want, "sounds " + text(want), text(since));
                            }});
}

void addAnimatorCommands(PlaytestCommands& t) {
    t.add("expect param", {3, 3, [](Playtest& p, const ScriptLine& l) {
                               Animator& a = animatorOn(p, l.words[2].text);
                               const AnimatorParameter* param = a.parameter(l.words[3].text);
                               if (!param) throw LookupError{"the Animator on " + l.words[2].text + " has no parameter " + quote(l.words[3].text)};
                               // Goes through the codec so that bool, int and float parameters all
                               // arrive as Data and one comparison serves them. The value is
                               // copied out in this statement, so nothing later depends on how
                               // long the encoded parameter lives.
                               Data is = *Codec<AnimatorParameter>::write(*param).find("value");
                               Data want = p.value(l.words[4]);
                               p.check(is.matches(want), "parameter " + l.words[3].text + " = " + want.toText(), is.toText());
                           }});
    t.add("expect state", {3, 3, [](Playtest& p, const ScriptLine& l) {
                               Animator& a = animatorOn(p, l.words[2].text);
                               int layer = toInt(l.words[3].text);
                               // The validator has already refused negative and non-numeric
                               // layers; the upper limit needs the live Animator. Layers count
                               // from zero, so with two of them 0 and 1 are accepted and 2 is a
                               // lookup error.
                               if (layer >= a.layerCount())
                                   throw LookupError{"the Animator on " + l.words[2].text + " has no layer " + l.words[3].text};
                               std::string is = a.currentState(layer);
                               std::string fading = a.crossFadeTarget(layer);
                               // Only the current state decides the result. The fade target is
                               // added to the message to explain a check made in the middle of a
                               // cross-fade.
                               p.check(is == l.words[4].text, "layer " + l.words[3].text + " in state " + quote(l.words[4].text),
                                       quote(is) + (fading.empty() ? "" : " fading to " + quote(fading)));
                           }, [](const ScriptLine& l) -> std::string {
                               return isInt(l.words[3].text, 0, INT_MAX) ? "" : "expected a layer number, got " + quote(l.words[3].text);
                           }});
}

// The validator accepts exactly these keys, and the run lambda has a branch for each. A new key
// needs both: without a branch, its value would stay empty and be compared like that.
const char* const kDeviceKeys[] = {"orientation", "touches-as-mouse", "cursor-visible", "cursor-locked", "quit", "link", "clipboard"};

void addDeviceCommands(PlaytestCommands& t) {
    t.add("expect device", {2, 2, [](Playtest& p, const ScriptLine& l) {
                                const DeviceService& d = *p.game().services().device;
                                const std::string& key = l.words[2].text;
                                // Flags become the words true and false because the comparison is
                                // on text. The validator looks only at the key, so a value such as
                                // yes is a failed check, not a malformed script.
                                auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
                                std::string is;
                                if (key == "orientation") is = orientationName(d.orientation());
                                if (key == "touches-as-mouse") is = flag(d.touchesAsMouse());
                                if (key == "cursor-visible") is = flag(d.cursorVisible());
                                if (key == "cursor-locked") is = flag(d.cursorLocked());
                                if (key == "quit") is = flag(d.quitRequested());
                                // Tests for an empty list first, since back() must not be called
                                // on one; with no link opened, the value is empty.
                                if (key == "link") is = d.openedLinks().empty() ? "" : d.openedLinks().back();
                                if (key == "clipboard") is = d.clipboard();
                                p.check(is == l.words[3].text, key + " " + quote(l.words[3].text), quote(is));
                            }, [](const ScriptLine& l) -> std::string {
                                for (const char* k : kDeviceKeys)
                                    if (l.words[2].text == k) return {};
                                return "unknown device key " + quote(l.words[2].text);
                            }});
}
}  // namespace

// The one function here visible outside, called to fill the shared table. A later add() under the
// same name replaces the earlier command, so names must stay distinct across all groups; as long
// as they are, the order of these calls does not matter.
void addServicesCommands(PlaytestCommands& t) {
    addStoreCommands(t);
    addAdsCommands(t);
    addSoundCommands(t);
    addAnimatorCommands(t);
    addDeviceCommands(t);
}
