// The playtest commands of the engine core: setting up, acting and checking.
#include <cmath>
#include <cstdlib>

#include "app/Playtest.h"
#include "platform/core/Reflect.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneResolver.h"

namespace {
// Fills the command table with a lambda per command, most of them paired with a validator that
// looks at the words alone, before the script runs. A run lambda takes its operands from the line,
// resolves paths through Playtest, then either changes the Run or passes one comparison to
// check(). A word that does not fit raises ScriptError, while something the running game lacks
// raises LookupError. State shared between lines lives in Playtest: the frame time that dt sets
// and wait divides by, and the log cursor that both log checks start from.
double number(const ScriptWord& w, const char* what) {
    char* end = nullptr;
    double v = std::strtod(w.text.c_str(), &end);
    if (w.text.empty() || *end != '\0') throw ScriptError{std::string("expected ") + what + ", got \"" + w.text + "\""};
    return v;
}
// Validator counterpart of number(): it reports the first bad word as text instead of throwing,
// and an empty result means the words are fine. The range is half open and also ends with the
// line, so a missing optional word passes. For place, the range 2 to 6 covers x, y, z and a yaw if
// one is there.
std::string numberWords(const ScriptLine& l, size_t from, size_t to) {
    for (size_t i = from; i < l.words.size() && i < to; ++i) {
        char* end = nullptr;
        std::strtod(l.words[i].text.c_str(), &end);
        if (l.words[i].text.empty() || *end != '\0') return "expected a number, got \"" + l.words[i].text + "\"";
    }
    return {};
}
bool boolWord(const ScriptWord& w) {
    if (w.text == "true") return true;
    if (w.text == "false") return false;
    throw ScriptError{"expected true or false, got \"" + w.text + "\""};
}
// Looks at the last word of the line, so it suits commands whose true or false comes last, as in
// expect active PATH true.
std::string boolValidate(const ScriptLine& l) {
    const std::string& w = l.words.back().text;
    return w == "true" || w == "false" ? "" : "expected true or false, got \"" + w + "\"";
}
std::string quote(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

// Word counts and word indexes differ here. The two numbers given to add() count the words after
// the command name, while the lambdas index the whole line. So seed finds its operand at words[1],
// but an expect command, whose name is two words, starts at words[2].
void addCoreCommands(PlaytestCommands& t) {
    t.add("seed", {1, 1, [](Playtest& p, const ScriptLine& l) {
                       p.gameRun().seed(static_cast<uint32_t>(number(l.words[1], "a seed")));
                   }, [](const ScriptLine& l) { return numberWords(l, 1, 2); }});
    t.add("dt", {1, 1, [](Playtest& p, const ScriptLine& l) {
                     double dt = number(l.words[1], "seconds");
                     // The validator only proves that the word is a number, so the sign is tested
                     // here. Frame time has to stay above zero because wait divides by it.
                     if (dt <= 0) throw ScriptError{"dt must be above 0"};
                     p.setFrameTime(dt);
                 }, [](const ScriptLine& l) { return numberWords(l, 1, 2); }});
    t.add("load", {1, 1, [](Playtest& p, const ScriptLine& l) {
                       p.gameRun().loadAtNextFrame(l.words[1].text);
                       // The load is only requested by the line above, so a frame is run at once
                       // to let it happen before the next script line.
                       p.frames(1);
                   }});
    t.add("frames", {1, 1, [](Playtest& p, const ScriptLine& l) {
                         p.frames(static_cast<int>(number(l.words[1], "a frame count")));
                     }, [](const ScriptLine& l) { return numberWords(l, 1, 2); }});
    t.add("wait", {1, 1, [](Playtest& p, const ScriptLine& l) {
                       double s = number(l.words[1], "seconds");
                       // Rounds up to whole frames: at the default frame time, wait 0.02 is about
                       // 1.2 frames and runs 2. Taking off 1e-6 first absorbs rounding noise in
                       // the division, so a quotient like 3.0000000001 gives 3 frames and not 4.
                       int n = static_cast<int>(std::ceil(s / p.frameTime() - 1e-6));
                       // A negative wait gives a negative count, which is raised to zero frames.
                       p.frames(std::max(n, 0));
                   }, [](const ScriptLine& l) { return numberWords(l, 1, 2); }});
    t.add("call", {1, 2, [](Playtest& p, const ScriptLine& l) {
                       auto m = p.member(l.words[1].text);
                       const OpInfo* op = m.component->typeInfo().op(m.name);
                       if (!op) throw LookupError{m.component->typeName() + " has no operation " + m.name};
                       bool hasArg = l.words.size() > 2;
                       // Whether an argument is needed depends on the operation, which is known
                       // only once the component has been found. That is why this mismatch is
                       // raised while running and not by a validator.
                       if (op->takesArgument != hasArg)
                           throw ScriptError{m.component->typeName() + "." + m.name +
                                             (op->takesArgument ? " needs an argument" : " takes no argument")};
                       Data arg = hasArg ? p.value(l.words[2]) : Data{};
                       SceneResolver resolver(p.gameRun());
                       // The operation receives a pointer to the local arg, or null when the line
                       // has none. It runs inside guarded(), unlike the direct field write that
                       // set does.
                       p.gameRun().guarded([&] { op->invoke(*m.component, hasArg ? &arg : nullptr, &resolver); });
                   }});
    t.add("set", {2, 2, [](Playtest& p, const ScriptLine& l) {
                      auto m = p.member(l.words[1].text);
                      const FieldInfo* f = m.component->typeInfo().field(m.name);
                      if (!f) throw LookupError{m.component->typeName() + " has no field " + m.name};
                      SceneResolver resolver(p.gameRun());
                      // Gives the resolver the object that owns the component before the value is
                      // read, so that the data is resolved relative to that object. The expect
                      // field command sets it the same way for whole fields.
                      resolver.self = &m.component->gameObject();
                      // Reading here means from data into the component; expect field uses write()
                      // for the opposite direction.
                      f->read(*m.component, p.value(l.words[2]), resolver);
                  }});
    t.add("key", {2, 2, [](Playtest& p, const ScriptLine& l) {
                      // The result is dereferenced below without a test, which relies on the
                      // validator having refused unknown key names.
                      auto k = keyFromName(l.words[2].text);
                      const std::string& how = l.words[1].text;
                      // Down and up only queue the event, so a later line has to run a frame for
                      // the game to take it in. Tap runs two frames itself, because press and
                      // release must fall in different frames.
                      if (how == "down" || how == "tap") p.gameRun().queueKey(*k, true);
                      if (how == "up") p.gameRun().queueKey(*k, false);
                      if (how == "tap") {  // down in the next frame, up in the one after
                          p.frames(1);
                          p.gameRun().queueKey(*k, false);
                          p.frames(1);
                      }
                  }, [](const ScriptLine& l) -> std::string {
                      const std::string& how = l.words[1].text;
                      if (how != "down" && how != "up" && how != "tap") return "expected key down|up|tap NAME";
                      if (!keyFromName(l.words[2].text)) return "unknown key \"" + l.words[2].text + "\"";
                      return {};
                  }});
    t.add("place", {4, 5, [](Playtest& p, const ScriptLine& l) {
                        SceneObject* o = p.object(l.words[1].text);
                        o->setPosition({static_cast<float>(number(l.words[2], "x")), static_cast<float>(number(l.words[3], "y")),
                                        static_cast<float>(number(l.words[4], "z"))});
                        // With a yaw, the whole rotation is replaced and the other two angles
                        // become zero. Without one, the object keeps the rotation it had.
                        if (l.words.size() > 5) o->setRotation(Quat::euler({0, static_cast<float>(number(l.words[5], "yaw")), 0}));
                    }, [](const ScriptLine& l) { return numberWords(l, 2, 6); }});

    t.add("expect scene", {1, 1, [](Playtest& p, const ScriptLine& l) {
                               const std::string& now = p.gameRun().sceneName;
                               p.check(now == l.words[2].text, "scene " + quote(l.words[2].text), quote(now));
                           }});
    t.add("expect active", {2, 2, [](Playtest& p, const ScriptLine& l) {
                                bool want = boolWord(l.words[3]);
                                SceneObject* o = nullptr;
                                // A failed lookup is an answer here and not an error: expecting
                                // false passes, and expecting true fails with the lookup message
                                // as what was found. The catch has to return, since o is still
                                // null.
                                try {
                                    o = p.object(l.words[2].text);
                                } catch (const LookupError& e) {
                                    // Nothing there is nothing shown.
                                    p.check(!want, l.words[2].text + " active", e.message);
                                    return;
                                }
                                bool is = o->activeInHierarchy();
                                p.check(is == want, l.words[2].text + (want ? " active" : " inactive"), is ? "active" : "inactive");
                            }, boolValidate});
    t.add("expect field", {2, 2, [](Playtest& p, const ScriptLine& l) {
                               auto m = p.member(l.words[2].text);
                               size_t br = m.name.find('[');
                               // The field is looked up by the part before the first bracket, so
                               // grid[2][0] looks up grid. Without a bracket, br is npos and
                               // substr() yields the full name.
                               const FieldInfo* f = m.component->typeInfo().field(m.name.substr(0, br));
                               if (!f) throw LookupError{m.component->typeName() + " has no field " + m.name};
                               Data actual = f->write(*m.component);
                               Data expected = p.value(l.words[3]);
                               if (br == std::string::npos) {
                                   SceneResolver resolver(p.gameRun());
                                   resolver.self = &m.component->gameObject();
                                   // Puts the script's value into the field's own form, so that
                                   // two spellings of one value compare equal to what write()
                                   // produced. Indexed elements skip this step and are compared as
                                   // written.
                                   expected = f->canonical(expected, resolver);
                               } else {
                                   // Goes one level deeper per bracket: grid[2][0] first replaces
                                   // actual with element 2, then with element 0 of that. Indexes
                                   // count from zero, and one past the end, or into something that
                                   // is not an array, is a lookup error.
                                   for (size_t at = br; at != std::string::npos; at = m.name.find('[', at + 1)) {
                                       size_t i = std::strtoul(m.name.c_str() + at + 1, nullptr, 10);
                                       if (actual.kind != Data::Kind::Array || i >= actual.items.size())
                                           throw LookupError{m.name + ": no element " + std::to_string(i)};
                                       // The element is copied out first because it lives inside
                                       // actual, and assigning it directly would overwrite the
                                       // array that holds the source.
                                       Data item = actual.items[i];
                                       actual = item;
                                   }
                               }
                               p.check(actual.matches(expected), l.words[2].text + " = " + expected.toText(), actual.toText());
                           }});
    t.add("expect log", {1, 1, [](Playtest& p, const ScriptLine& l) {
                             auto& log = p.gameRun().logLines();
                             size_t& at = p.logCursor();
                             for (size_t i = at; i < log.size(); ++i)
                                 if (log[i] == l.words[2].text) {
                                     // The cursor is a reference into Playtest, so moving it past
                                     // the match makes successive checks match in order. With
                                     // lines A, B, A, expecting B moves it to 2, and expecting A
                                     // then finds the third line. Lines skipped on the way are
                                     // given up, and a failed search leaves the cursor where it
                                     // was.
                                     at = i + 1;
                                     p.check(true, "", "");
                                     return;
                                 }
                             std::string last = log.empty() ? "an empty log" : "last line " + quote(log.back());
                             p.check(false, "log line " + quote(l.words[2].text), last);
                         }});
    t.add("expect no-log", {1, 1, [](Playtest& p, const ScriptLine& l) {
                                auto& log = p.gameRun().logLines();
                                // Searches from the cursor to the end of the log without moving
                                // it, so lines up to the last match of expect log do not count.
                                // Place this check with that in mind.
                                for (size_t i = p.logCursor(); i < log.size(); ++i)
                                    if (log[i] == l.words[2].text) {
                                        // The number reported counts from one over the whole log,
                                        // not from the cursor.
                                        p.check(false, "no log line " + quote(l.words[2].text), "it, as line " + std::to_string(i + 1));
                                        return;
                                    }
                                p.check(true, "", "");
                            }});
    t.add("expect timescale", {1, 1, [](Playtest& p, const ScriptLine& l) {
                                   double want = number(l.words[2], "a time scale");
                                   double is = p.gameRun().timeScale;
                                   // Both numbers are wrapped as Data so that they are compared by
                                   // the same matches() rule as fields, not by exact equality of
                                   // doubles.
                                   p.check(Data::ofNumber(is).matches(Data::ofNumber(want)), "time scale " + l.words[2].text,
                                           Data::ofNumber(is).toText());
                               }, [](const ScriptLine& l) { return numberWords(l, 2, 3); }});
    t.add("expect position", {4, 5, [](Playtest& p, const ScriptLine& l) {
                                  SceneObject* o = p.object(l.words[2].text);
                                  Vec3 want{static_cast<float>(number(l.words[3], "x")), static_cast<float>(number(l.words[4], "y")),
                                            static_cast<float>(number(l.words[5], "z"))};
                                  double tol = l.words.size() > 6 ? number(l.words[6], "a tolerance") : 0.01;
                                  Vec3 is = o->position();
                                  // The tolerance limits the straight-line distance, not each
                                  // axis. Being off by 0.006 in x and 0.009 in z gives about
                                  // 0.0108, which fails the default of 0.01.
                                  p.check(distance(is, want) <= tol, l.words[2].text + " at " + toText(want), toText(is));
                              }, [](const ScriptLine& l) { return numberWords(l, 3, 7); }});
}
