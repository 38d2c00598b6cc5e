// Playtest commands for what the drawn camera shows (app/ViewChecks.h); docs/playtest.md says
// what each does.
#include "app/playtest/Playtest.h"
#include "app/playtest/ViewChecks.h"
#include "platform/view/Environment.h"

// ViewChecks answers with an empty string when the view is as wanted. Any other text says what is
// wrong and goes to check as the value found instead.
void addViewCommands(PlaytestCommands& t) {
    using namespace word;
    t.add({"expect camera-clear", {optional(number("METRES", kToleranceRange))}, 0, [](Playtest& p, const CommandWords& w) {
               // Without METRES the margin is -1, and cameraClear replaces a negative margin with
               // the reach of the camera's near plane.
               const std::string wrong = ViewChecks::cameraClear(p.gameRun(), w.has(0) ? static_cast<float>(w.number(0)) : -1);
               p.check(wrong.empty(), "the camera clear of walls and bodies", wrong);
           }});
    t.add({"expect in-view", {path()}, 0, [](Playtest& p, const CommandWords& w) {
               const std::string wrong = ViewChecks::inView(p.gameRun(), p.object(w.path(0)));
               p.check(wrong.empty(), w.text(0) + " in view", wrong);
           }});
    t.add({"expect environment", {path()}, 0, [](Playtest& p, const CommandWords& w) {
               const SceneObject& want = p.object(w.path(0));
               // Null when there is no current environment; the check then fails and reports
               // daylight. Otherwise the two objects are compared by address, not by path.
               const Environment* is = Environment::current();
               p.check(is && &is->gameObject() == &want, "the environment of " + want.path(),
                       is ? is->gameObject().path() : std::string("none (daylight)"));
           }});
}
