// The playtest commands of the engine core: setting up, acting and checking (docs/playtest.md).
#include <algorithm>
#include <climits>
#include <cmath>

#include "app/playtest/Playtest.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneResolver.h"
#include "platform/run/Run.h"

namespace {
// Taken from the enum, so `pad button` accepts each value below Count without a second list to
// keep in step.
std::vector<std::string> padButtonNames() {
    std::vector<std::string> names;
    for (int i = 0; i < static_cast<int>(PadButton::Count); ++i) names.push_back(padButtonName(static_cast<PadButton>(i)));
    return names;
}

std::vector<std::string> padAxisNames() {
    std::vector<std::string> names;
    for (int i = 0; i < static_cast<int>(PadAxis::Count); ++i) names.push_back(padAxisName(static_cast<PadAxis>(i)));
    return names;
}

using namespace word;

// Reads words i, i + 1 and i + 2, which the command must have declared as numbers.
Vec3 vectorAt(const CommandWords& w, size_t i) {
    return {static_cast<float>(w.number(i)), static_cast<float>(w.number(i + 1)), static_cast<float>(w.number(i + 2))};
}

// seed and dt carry kSetup, so at the head of a script they act before the first scene loads. load
// carries kOpensScene, so as the first command after them it replaces the game's own first scene.
void addSetupCommands(PlaytestCommands& t) {
    t.add({"seed", {number("N", kSeedRange)}, kSetup, [](Playtest& p, const CommandWords& w) {
               p.gameRun().random().seed(static_cast<uint32_t>(w.number(0)));
           }});
    // Holds for the frames that follow, and `wait` divides by it too, so a `dt` between two waits
    // changes how many frames the same seconds take.
    t.add({"dt", {number("SECONDS", kFrameTimeRange)}, kSetup,
           [](Playtest& p, const CommandWords& w) { p.setFrameTime(w.number(0)); }});
    t.add({"load", {text("SCENE")}, kOpensScene, [](Playtest& p, const CommandWords& w) {
               p.gameRun().requests().loadAtNextFrame(w.text(0));
               // The load is only a request until a frame runs, so one is run here for the next
               // line to meet the new scene. It counts towards maxFrames.
               p.frames(1);
           }});
}

void addActingCommands(PlaytestCommands& t) {
    t.add({"frames", {number("N", kCountRange)}, 0, [](Playtest& p, const CommandWords& w) { p.frames(w.integer(0)); }});
    t.add({"wait", {number("SECONDS", kSecondsRange)}, 0, [](Playtest& p, const CommandWords& w) {
               // Part of a frame rounds up: 0.5 s at the default 0.0166667 is about 29.9999, so 30
               // frames. The 1e-6 keeps a quotient that rounding left a hair above a whole number,
               // such as 30.0000000001, from costing a frame more. `wait 0` comes to zero and runs
               // none.
               double n = std::ceil(w.number(0) / p.frameTime() - 1e-6);
               // Tested while still a double, because casting a value too large for an int is
               // undefined.
               if (n > INT_MAX)
                   throw ScriptError{"wait " + w.text(0) + " is more than " + std::to_string(INT_MAX) + " frames of " +
                                     Data::ofNumber(p.frameTime()).toText() + " s"};
               p.frames(std::max(static_cast<int>(n), 0));
           }});
    t.add({"call", {member("PATH:Component.op"), optional(value("ARG"))}, 0, [](Playtest& p, const CommandWords& w) {
               auto m = p.paths().member(w.member(0));
               const OpInfo* op = m.component->typeInfo().op(m.name.name);
               // A missing operation is a LookupError, which run() counts as a failed check before
               // it goes on; the wrong number of arguments below is a ScriptError, which ends the
               // run.
               if (!op) throw LookupError{m.component->typeName() + " has no operation " + m.name.name};
               bool hasArg = w.has(1);
               // Can't be tested before the run: the component's type, and so the operation, is
               // known only once the path is looked up in the scene.
               if (op->takesArgument != hasArg)
                   throw ScriptError{m.component->typeName() + "." + m.name.name +
                                     (op->takesArgument ? " needs an argument" : " takes no argument")};
               Data arg = hasArg ? w.value(1) : Data{};
               SceneResolver resolver(p.gameRun());
               // The null pointer means no argument at all, which differs from `call ... null`,
               // where the pointer leads to a null value.
               p.gameRun().log().guarded([&] { op->invoke(*m.component, hasArg ? &arg : nullptr, &resolver); });
           }});
    t.add({"set", {member("PATH:Component.field"), value()}, 0, [](Playtest& p, const CommandWords& w) {
               auto m = p.paths().member(w.member(0));
               const FieldInfo* f = m.component->typeInfo().field(m.name.name);
               if (!f) throw LookupError{m.component->typeName() + " has no field " + m.name.name};
               // A ScriptError rather than a failed check, so a script that tries this stops with
               // status 2.
               if (f->kind == FieldKind::Internal)
                   throw ScriptError{m.component->typeName() + "." + m.name.name +
                                     " is internal: expect field reads it, set cannot write it"};
               SceneResolver resolver(p.gameRun());
               // The field's own object, given to the resolver as `expect field` does, so that
               // both read a word for this field in the same setting.
               resolver.self = &m.component->gameObject();
               f->read(*m.component, w.value(1), resolver);
           }});
    t.add({"key", {choice({"down", "up", "tap"}), key()}, 0, [](Playtest& p, const CommandWords& w) {
               Key k = w.key(1);
               const std::string& how = w.text(0);
               // Anything but "up" presses, so `tap` starts as a press. `down` and `up` run no
               // frame themselves: a later `frames` or `wait` has to carry them into the game.
               p.gameRun().input().queueKey(k, how != "up");
               if (how == "tap") {  // down in the next frame, up in the one after
                   p.frames(1);
                   p.gameRun().input().queueKey(k, false);
                   // Without this second frame the release would still be queued when the next
                   // line runs.
                   p.frames(1);
               }
           }});
    // A gamepad's, through the player's input as the window's pads go (a recording holds them).
    t.add({"pad button", {choice({"down", "up", "tap"}), choice(padButtonNames())}, 0, [](Playtest& p, const CommandWords& w) {
               InputEvent e;
               // Dereferenced without a test: the word was checked against padButtonNames(), so
               // padButtonFromName must know each name that padButtonName gives.
               e.button = *padButtonFromName(w.text(1));
               const std::string& how = w.text(0);
               e.kind = how == "up" ? InputEvent::Kind::ButtonUp : InputEvent::Kind::ButtonDown;
               p.game().input().apply(e);
               if (how == "tap") {  // down in the next frame, up in the one after
                   p.frames(1);
                   // The same event goes in again with only its kind changed, so the release names
                   // the button that was pressed.
                   e.kind = InputEvent::Kind::ButtonUp;
                   p.game().input().apply(e);
                   p.frames(1);
               }
           }});
    // A value outside -1 to 1 is refused before the run, so nothing is clamped here. The axis is
    // set once and no frame runs, so the script moves it back with a line of its own, such as a
    // value of 0.
    t.add({"pad axis", {choice(padAxisNames()), number("VALUE", {-1, 1})}, 0, [](Playtest& p, const CommandWords& w) {
               InputEvent e;
               e.kind = InputEvent::Kind::AxisMove;
               e.axis = *padAxisFromName(w.text(0));
               e.value = static_cast<float>(w.number(1));
               p.game().input().apply(e);
           }});
    // Runs no frame, so a check on the very next line sees the game before any frame with the
    // changed focus.
    t.add({"focus", {choice({"lost", "back"})}, 0, [](Playtest& p, const CommandWords& w) {
               InputEvent e;
               e.kind = w.text(0) == "lost" ? InputEvent::Kind::FocusLost : InputEvent::Kind::FocusGained;
               p.game().input().apply(e);
           }});
    t.add({"place",
           {path(), number("X", kFloatRange), number("Y", kFloatRange), number("Z", kFloatRange),
            optional(number("YAW", kFloatRange))},
           0, [](Playtest& p, const CommandWords& w) {
               SceneObject& o = p.object(w.path(0));
               // Sets the position outright, with no frame between, so an `expect position` right
               // after it reads the new place.
               o.setPosition(vectorAt(w, 1));
               // Without YAW the rotation stays as it was. With it the whole rotation is replaced,
               // so any tilt about X or Z is lost.
               if (w.has(4)) o.setRotation(Quat::euler({0, static_cast<float>(w.number(4)), 0}));
           }});
}

void addCheckingCommands(PlaytestCommands& t) {
    t.add({"expect scene", {text("NAME")}, 0, [](Playtest& p, const CommandWords& w) {
               const std::string& now = p.gameRun().scene().name();
               p.check(now == w.text(0), "scene " + quoted(w.text(0)), quoted(now));
           }});
    t.add({"expect active", {path(), flag()}, 0, [](Playtest& p, const CommandWords& w) {
               bool want = w.flag(1);
               SceneObject* o = nullptr;
               try {
                   // Caught here and not left to run(), which would count a missing object as a
                   // failure even when the script expects `false`. With `true` it still fails, and
                   // the lookup's message is what was got.
                   o = &p.object(w.path(0));
               } catch (const LookupError& e) {
                   // Nothing there is nothing shown.
                   p.check(!want, w.text(0) + " active", e.message);
                   return;
               }
               bool is = o->activeInHierarchy();
               p.check(is == want, w.text(0) + (want ? " active" : " inactive"), is ? "active" : "inactive");
           }});
    t.add({"expect field", {indexedMember("PATH:Component.field"), value()}, 0, [](Playtest& p, const CommandWords& w) {
               auto m = p.paths().member(w.member(0));
               // Read before the expected word is, so a lookup that throws ends this line as a
               // failed check about the target.
               Data actual = ScenePaths::fieldValue(*m.component, m.name);
               Data expected = w.value(1);
               // A whole field compares in its own form (an enum by name, a reference by path).
               if (m.name.indexes.empty()) {
                   SceneResolver resolver(p.gameRun());
                   resolver.self = &m.component->gameObject();
                   // Only for a whole field: with [i] the word is compared just as value() read
                   // it, since the field's own form does not describe one element.
                   expected = m.component->typeInfo().field(m.name.name)->canonical(expected, resolver);
               }
               p.check(actual.matches(expected), w.text(0) + " = " + expected.toText(), actual.toText());
           }});
    t.add({"expect timescale", {number("VALUE", kAnyNumber)}, 0, [](Playtest& p, const CommandWords& w) {
               // Both sides become Data so that they compare by the same matches() as `expect
               // field`, not by a plain ==.
               Data is = Data::ofNumber(p.gameRun().clock().timeScale());
               p.check(is.matches(Data::ofNumber(w.number(0))), "time scale " + w.text(0), is.toText());
           }});
    t.add({"expect position",
           {path(), number("X", kFloatRange), number("Y", kFloatRange), number("Z", kFloatRange),
            optional(number("TOL", kToleranceRange))},
           0, [](Playtest& p, const CommandWords& w) {
               SceneObject& o = p.object(w.path(0));
               Vec3 want = vectorAt(w, 1);
               double tol = w.has(4) ? w.number(4) : 0.01;
               Vec3 is = o.position();
               // The tolerance is for the straight-line distance, not for each axis: off by 0.006
               // in X and 0.009 in Z is about 0.0108 away, which fails the default 0.01.
               p.check(distance(is, want) <= tol, w.text(0) + " at " + toText(want), toText(is));
           }});
}
}  // namespace

// The order of the three groups does not matter: lookups go by name, and add() refuses a clash
// whichever comes first.
void addCoreCommands(PlaytestCommands& t) {
    addSetupCommands(t);
    addActingCommands(t);
    addCheckingCommands(t);
}
