// Playtest commands for walking characters and the helpers that turn things to face others;
// docs/playtest.md says what each does.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/playtest/Playtest.h"
#include "platform/core/SceneObject.h"

void addActorCommands(PlaytestCommands& t) {
    using namespace word;
    // Across the ground: an agent stands on the mesh, a little off the height of the point it
    // was sent to.
    t.add({"expect near", {path(), path("OTHER"), number("R", kToleranceRange)}, 0, [](Playtest& p, const CommandWords& w) {
               const Vec3 a = p.object(w.path(0)).position(), b = p.object(w.path(1)).position();
               const double apart = std::hypot(a.x - b.x, a.z - b.z);
               p.check(apart <= w.number(2), w.text(0) + " within " + w.text(2) + " of " + w.text(1),
                       Data::ofNumber(apart).toText() + " apart");
           }});
    t.add({"expect apart", {path(), path("OTHER"), number("R", kToleranceRange)}, 0, [](Playtest& p, const CommandWords& w) {
               const Vec3 a = p.object(w.path(0)).position(), b = p.object(w.path(1)).position();
               const double apart = std::hypot(a.x - b.x, a.z - b.z);
               p.check(apart >= w.number(2), w.text(0) + " at least " + w.text(2) + " from " + w.text(1),
                       Data::ofNumber(apart).toText() + " apart");
           }});
    t.add({"expect facing", {path(), path("OTHER"), optional(number("DEGREES", kToleranceRange))}, 0,
           [](Playtest& p, const CommandWords& w) {
               const SceneObject& o = p.object(w.path(0));
               const Vec3 look = (p.object(w.path(1)).position() - o.position()).normalized();
               const float cosine = std::clamp(dot(o.forward(), look), -1.0f, 1.0f);
               const double off = std::acos(cosine) * 180 / std::numbers::pi;
               const double tol = w.has(2) ? w.number(2) : 1;
               p.check(off <= tol, w.text(0) + " facing " + w.text(1), Data::ofNumber(off).toText() + " degrees off");
           }});
}
