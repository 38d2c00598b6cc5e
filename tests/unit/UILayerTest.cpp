// UI layers and placement: when a widget shows, and where it sits in the reference layout.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/UILayer.h"
#include "platform/ui/UIRect.h"
#include "tests/support/TestGame.h"

namespace {
// Loads one small scene of nested layers and checks three things on it: whether the Bar image
// shows, where its rectangle falls, and how its fill is limited. HUD has a layer and a rectangle,
// Panel has a layer but no rectangle, and Bar has a rectangle but no layer. Bar therefore depends
// on both layers to show, and on HUD, through Panel, for its placement.
const char* kScene = R"({"objects": [
  {"name": "HUD", "components": [{"type": "UILayer"}, {"type": "UIRect", "anchor": [0, 0], "pivot": [0, 0],
                                                       "position": [100, 50], "size": [400, 200]}],
   "children": [
    {"name": "Panel", "components": [{"type": "UILayer"}], "children": [
      {"name": "Bar", "components": [{"type": "UIRect", "anchor": [1, 1], "pivot": [1, 1], "size": [40, 20]},
                                     {"type": "Image", "fillAmount": 1.5}]}]}]}]})";
}  // namespace

TEST(UILayer, AWidgetShowsOnlyWhileActiveAndEveryEnclosingLayerIsEnabled) {
    struct Case {
        const char* what;
        bool hudLayer, panelLayer, panelActive, imageEnabled, shown;
    } cases[] = {
        {"all on", true, true, true, true, true},
        {"outer layer off", false, true, true, true, false},
        {"inner layer off", true, false, true, true, false},
        {"parent inactive", true, true, false, true, false},
        {"widget disabled", true, true, true, false, false},
    };
    // Each case loads a new game, so a switch turned off in one can't carry over into the next.
    for (auto& c : cases) {
        TestGame g;
        g.load(kScene);
        Run::Scope s(g.run());
        g.component<UILayer>("HUD")->setEnabled(c.hudLayer);
        g.component<UILayer>("HUD/Panel")->setEnabled(c.panelLayer);
        g.find("HUD/Panel")->SetActive(c.panelActive);
        Image* bar = g.component<Image>("HUD/Panel/Bar");
        bar->setEnabled(c.imageEnabled);
        EXPECT_EQ(isShown(*bar), c.shown) << c.what;
        // Switching a layer off leaves its object active: the two are separate switches.
        EXPECT_TRUE(g.find("HUD")->activeSelf()) << c.what;
    }
}

TEST(UIRect, PlacementFollowsAnchorPivotAndParentThroughObjectsWithoutARect) {
    TestGame g;
    g.load(kScene);
    Run::Scope s(g.run());
    EXPECT_EQ(UIRect::rectOf(g.find("HUD")), (LayoutRect{{100, 50}, {400, 200}}));
    EXPECT_EQ(UIRect::rectOf(g.find("HUD/Panel")), (LayoutRect{{100, 50}, {400, 200}}));  // passes it on
    // HUD covers x 100 to 500 and y 50 to 250. Anchor and pivot [1, 1] put Bar's far corner on
    // (500, 250), and taking off its 40 by 20 size gives (460, 230).
    EXPECT_EQ(UIRect::rectOf(g.find("HUD/Panel/Bar")), (LayoutRect{{460, 230}, {40, 20}}));  // bottom-right corner
    // A null object stands for the whole reference layout, the rectangle that top-level widgets
    // are placed in.
    EXPECT_EQ(UIRect::rectOf(nullptr), (LayoutRect{{0, 0}, {1920, 1080}}));
}

TEST(Image, FillAmountStaysWithinZeroAndOne) {
    TestGame g;
    g.load(kScene);
    Image* bar = g.component<Image>("HUD/Panel/Bar");
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);  // the scene's 1.5
    struct Case {
        float set, read;
    } cases[] = {{0.25f, 0.25f}, {-1, 0}, {2, 1}, {std::nanf(""), 0}};
    // NaN has to be covered apart from the range, since it compares false with both limits; it
    // reads back as 0.
    for (auto c : cases) {
        bar->setFillAmount(c.set);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.read) << c.set;
    }
}
