// The advertisement placeholder of the window: a rewarded video counts down and then counts as
// watched; an interstitial waits for its close button or the back key.
#include <gtest/gtest.h>

#include "engine/ui/AdScreen.h"
#include "platform/run/Run.h"

namespace {
struct AdFixture : ::testing::Test {
    ::Run run;
    LocalAdService ads;
    AdScreen screen{ads, [this] { ads.finishShowing(); }};
    int completed = 0;
    void SetUp() override {
        ads.subscribeRewardedCompleted([this] { ++completed; });
    }
    void uiStep() {
        Run::Scope s(run);
        ads.uiEvents();
    }
    const Vec2 closeButton = AdScreen::kCloseButton.centre();
};
}  // namespace

TEST_F(AdFixture, ARewardedVideoCompletesWhenItsCountdownEnds) {
    ads.showRewarded(2);
    screen.tick(10.0);
    EXPECT_TRUE(screen.covering());
    EXPECT_FALSE(screen.click(closeButton)) << "no way out of a rewarded video before its end";
    EXPECT_FALSE(screen.back());
    screen.tick(10.0 + AdScreen::kRewardSeconds - 0.01);
    EXPECT_NEAR(screen.secondsLeft(), 0.01, 1e-6);
    uiStep();
    EXPECT_EQ(completed, 0);
    screen.tick(10.0 + AdScreen::kRewardSeconds);
    EXPECT_FALSE(screen.covering());
    uiStep();
    EXPECT_EQ(completed, 1);
}

TEST_F(AdFixture, AnotherVideoShownOverOneStartsItsOwnCount) {
    ads.showRewarded(2);
    screen.tick(0);
    ads.showRewarded(3);
    screen.tick(4);
    screen.tick(4 + AdScreen::kRewardSeconds - 0.5);
    EXPECT_TRUE(screen.covering());
    screen.tick(4 + AdScreen::kRewardSeconds);
    EXPECT_FALSE(screen.covering());
}

TEST_F(AdFixture, AnInterstitialClosesByItsButtonOrTheBackKeyAndRewardsNothing) {
    ads.showInterstitial(1);
    screen.tick(0);
    screen.tick(60);
    EXPECT_TRUE(screen.covering()) << "an interstitial does not close by itself";
    EXPECT_FALSE(screen.click({960, 540}));
    EXPECT_TRUE(screen.click(closeButton));
    EXPECT_FALSE(screen.covering());
    ads.showInterstitial(4);
    screen.tick(61);
    EXPECT_TRUE(screen.back());
    EXPECT_FALSE(screen.covering());
    uiStep();
    EXPECT_EQ(completed, 0);
}
