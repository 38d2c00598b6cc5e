// A refused scene file in a window: the engine tells its stages which scene and why (the scene
// it was in stays), and the error screen offers the way back to the menu, or Quit when the menu
// is what failed.
#include <gtest/gtest.h>

#include "engine/ui/ErrorScreen.h"
#include "tests/support/TestGame.h"

namespace {
struct Refusals : FrameStage {
    std::vector<std::pair<std::string, std::string>> seen;
    void sceneRefused(const std::string& scene, const std::string& why) override { seen.emplace_back(scene, why); }
};
}  // namespace

TEST(ErrorScreen, ARefusedSceneReachesTheStagesWithItsReasonAndTheSceneStays) {
    TestGame g;
    g.load(R"({"objects": [{"name": "Here"}]})", "Good");
    g.writeScene("Broken", R"({"objects": [{"name": "X", "components": [{"type": "NoSuchThing"}]}]})");
    Refusals stage;
    g.game().engine().addStage(&stage);
    {
        Run::Scope s(g.run());
        g.run().requests().request("Broken");
    }
    g.frames(2);
    ASSERT_EQ(stage.seen.size(), 1u);
    EXPECT_EQ(stage.seen[0].first, "Broken");
    EXPECT_NE(stage.seen[0].second.find("unknown component type NoSuchThing"), std::string::npos) << stage.seen[0].second;
    EXPECT_NE(g.find("Here"), nullptr);
}

TEST(ErrorScreen, ItsButtonLeadsBackToTheMenuOrQuitsWhenTheMenuFailed) {
    const Vec2 canvas{1920, 1080};
    const Vec2 onButton = ErrorScreen::button(canvas).centre();
    ErrorScreen screen;
    EXPECT_EQ(screen.click(onButton, canvas), ErrorScreen::Action::None) << "nothing shown";
    screen.show("1", "1.json: X: unknown component type NoSuchThing");
    EXPECT_STREQ(screen.buttonLabel(), "Back to menu");
    EXPECT_EQ(screen.click({100, 100}, canvas), ErrorScreen::Action::None);
    EXPECT_TRUE(screen.showing());
    EXPECT_EQ(screen.click(onButton, canvas), ErrorScreen::Action::BackToMenu);
    EXPECT_FALSE(screen.showing());
    screen.show("Menu", "Menu.json: line 3: syntax error");
    EXPECT_STREQ(screen.buttonLabel(), "Quit");
    EXPECT_EQ(screen.key(), ErrorScreen::Action::Quit);
    EXPECT_FALSE(screen.showing());
}
