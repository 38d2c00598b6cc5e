// Playtest commands for driving: holding a key down for a while (a pedal, the steering),
// checking a moving value against a bound rather than to the digit (a speed, a distance), and
// which way an object stands.
#include <climits>
#include <algorithm>
#include <cmath>

#include "app/playtest/Playtest.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"

namespace {
using namespace word;

// Frames that cover that much frame time, as `wait` counts them.
int framesFor(Playtest& p, const CommandWords& w, size_t i) {
    const double n = std::ceil(w.number(i) / p.frameTime() - 1e-6);
    if (n > INT_MAX) throw ScriptError{w.text(i) + " s is more than " + std::to_string(INT_MAX) + " frames"};
    return std::max(static_cast<int>(n), 0);
}

void addBound(PlaytestCommands& t, const std::string& name, bool above) {
    t.add({name, {member("PATH:Component.field"), number("VALUE", kAnyNumber)}, 0, [above](Playtest& p, const CommandWords& w) {
               auto m = p.paths().member(w.member(0));
               const Data is = ScenePaths::fieldValue(*m.component, m.name);
               if (is.kind != Data::Kind::Number) throw LookupError{w.text(0) + " is not a number: " + is.toText()};
               const double bound = w.number(1);
               p.check(above ? is.number > bound : is.number < bound, w.text(0) + (above ? " above " : " below ") + w.text(1),
                       is.toText());
           }});
}
}  // namespace

void addVehicleCommands(PlaytestCommands& t) {
    t.add({"hold", {key(), number("SECONDS", kSecondsRange)}, 0, [](Playtest& p, const CommandWords& w) {
               const Key k = w.key(0);
               p.gameRun().input().queueKey(k, true);  // held from the next frame on
               p.frames(framesFor(p, w, 1));
               p.gameRun().input().queueKey(k, false);
           }});
    addBound(t, "expect above", true);
    addBound(t, "expect below", false);
    t.add({"expect rotation",
           {path(), number("X", kFloatRange), number("Y", kFloatRange), number("Z", kFloatRange),
            optional(number("TOL", kToleranceRange))},
           0, [](Playtest& p, const CommandWords& w) {
               SceneObject& o = p.object(w.path(0));
               const Quat want = Quat::euler({static_cast<float>(w.number(1)), static_cast<float>(w.number(2)),
                                              static_cast<float>(w.number(3))});
               const Quat is = o.rotation();
               // The angle of the turn from one to the other, in degrees.
               const float d = std::abs(want.w * is.w + want.x * is.x + want.y * is.y + want.z * is.z);
               const double off = 2 * std::acos(std::min(d, 1.0f)) * 180 / 3.14159265358979;
               const double tol = w.has(4) ? w.number(4) : 0.5;
               p.check(off <= tol, w.text(0) + " turned " + toText(Vec3{static_cast<float>(w.number(1)), static_cast<float>(w.number(2)),
                                                                         static_cast<float>(w.number(3))}),
                       toText(o.eulerAngles()));
           }});
}
