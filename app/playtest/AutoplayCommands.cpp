// The playtest command `autoplay`: the autoplay's player plays the level being played to its
// end, through the player's input, and the level must be won; within a budget of seconds of
// play (the autoplay's own, 600 s, unless given).
#include "app/autoplay/Autoplay.h"
#include "app/playtest/Playtest.h"
#include "platform/run/Run.h"
#include "platform/core/SceneObject.h"

void addAutoplayCommands(PlaytestCommands& t) {
    t.add({"autoplay", {word::optional(word::number("SECONDS", kSecondsRange))}, 0, [](Playtest& p, const CommandWords& w) {
               Run& run = p.gameRun();
               const SceneObject* level = run.scene().findWithTag("LevelManager");
               if (!level || !level->activeInHierarchy()) {
                   p.check(false, "a level being played", "scene " + quoted(run.scene().name()) + " with no active level");
                   return;
               }
               std::string said;
               Autoplay::Plan plan;
               plan.currentLevelOnly = true;
               if (w.has(0)) plan.levelBudget = w.number(0);
               Autoplay autoplay(p.game(), plan, [&](const std::string& line) { said = line; });
               while (!autoplay.done()) {
                   autoplay.beforeFrame(p.frameTime());
                   p.frames(1);
               }
               p.check(autoplay.allWon(), "the level won by the autoplay", said);
           }});
}
