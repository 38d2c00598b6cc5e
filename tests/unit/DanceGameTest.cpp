// The dance game on a broken scene: the wrong number of buttons or labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TestGame.h"

// Starts the dance game with three buttons and one label, where it needs four and two, and lets it
// run for 480 frames. It must report both counts in a single error and then stay idle.
TEST(Lvl7scr, WithoutFourButtonsAndTwoLabelsItSaysSoOnceAndDoesNotRun) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "B0", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "B1", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "B2", "components": [{"type": "Image"}, {"type": "Button"}]},
      {"name": "Lives", "components": [{"type": "Text"}]},
      {"name": "Dance", "components": [{"type": "Lvl7scr", "gamemanager": "Dance", "buttons": ["B0", "B1", "B2"],
        "livesnscore": ["Lives"]}]}]})");
    g.frames(60 * 8);
    const std::vector<std::string> log = g.takeLog();
    EXPECT_EQ(std::count(log.begin(), log.end(), "error: Lvl7scr on Dance: needs 4 buttons and 2 livesnscore labels, has 3 and 1"), 1);
    // With the count above, this proves the error is the only line logged.
    EXPECT_EQ(log.size(), 1u) << "nothing else: no cue, no per-frame work";
    // The label it did get stays untouched.
    EXPECT_EQ(g.component<Text>("Lives")->text, "");
}
