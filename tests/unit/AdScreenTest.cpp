// The advertisement placeholder of the window: a rewarded video counts down and then counts as
// watched; an interstitial closes on a click or a key, or by itself after three seconds.
#include <gtest/gtest.h>

#include "engine/ui/AdScreen.h"
#include "platform/run/Run.h"

namespace {
// Joins a local ad service to a screen whose callback finishes the ad being shown. Times are
// passed to tick as plain seconds, so no test really waits. ads is declared before screen because
// screen is built from it and must be destroyed first.
struct AdFixture : ::testing::Test {
    ::Run run;
    LocalAdService ads;
    AdScreen screen{ads, [this] { ads.finishShowing(); }};
    int completed = 0;
    void SetUp() override {
        // This subscription also decides the reward text, which depends on whether someone
        // listens.
        ads.subscribeRewardedCompleted([this] { ++completed; });
    }
    void uiStep() {
        Run::Scope s(run);
        ads.uiEvents();
    }
};
}  // namespace

TEST_F(AdFixture, ARewardedVideoCompletesWhenItsCountdownEnds) {
    ads.showRewarded(2);
    // The first tick after showing starts the count, so this video ends at 10 + kRewardSeconds.
    screen.tick(10.0);
    EXPECT_TRUE(screen.covering());
    EXPECT_FALSE(screen.dismiss()) << "no way out of a rewarded video before its end";
    EXPECT_EQ(screen.rewardText(), "Watch it to the end to skip to the next level") << "someone listens for its end";
    screen.tick(10.0 + AdScreen::kRewardSeconds - 0.01);
    EXPECT_NEAR(screen.secondsLeft(), 0.01, 1e-6);
    uiStep();
    EXPECT_EQ(completed, 0);
    screen.tick(10.0 + AdScreen::kRewardSeconds);
    EXPECT_FALSE(screen.covering());
    // The screen is already uncovered, but the completion is only delivered in this UI step.
    uiStep();
    EXPECT_EQ(completed, 1);
}

TEST_F(AdFixture, AnotherVideoShownOverOneStartsItsOwnCount) {
    ads.showRewarded(2);
    screen.tick(0);
    ads.showRewarded(3);
    // The second video counts from 4. Had the first count gone on, it would have ended at
    // kRewardSeconds, and the covering check at 3.5 seconds past that would fail.
    screen.tick(4);
    screen.tick(4 + AdScreen::kRewardSeconds - 0.5);
    EXPECT_TRUE(screen.covering());
    screen.tick(4 + AdScreen::kRewardSeconds);
    EXPECT_FALSE(screen.covering());
}

TEST_F(AdFixture, AnInterstitialClosesOnAClickOrKeyOrByItselfAfterThreeSecondsAndRewardsNothing) {
    ads.showInterstitial(1);
    screen.tick(0);
    EXPECT_TRUE(screen.dismiss());
    EXPECT_FALSE(screen.covering());
    EXPECT_FALSE(screen.dismiss()) << "nothing left to close";
    ads.showInterstitial(4);
    screen.tick(10);
    screen.tick(10 + AdScreen::kInterstitialSeconds - 0.01);
    EXPECT_TRUE(screen.covering());
    EXPECT_NEAR(screen.secondsLeft(), 0.01, 1e-6);
    screen.tick(10 + AdScreen::kInterstitialSeconds);
    EXPECT_FALSE(screen.covering());
    // Runs the delivery step so that a wrongly reported completion would show up in the count.
    uiStep();
    EXPECT_EQ(completed, 0);
}

// Does without the fixture, whose SetUp always subscribes.
TEST(AdScreen, ARewardedVideoNobodyListensForSaysItEarnsNothing) {
    LocalAdService ads;
    AdScreen screen{ads, [&ads] { ads.finishShowing(); }};
    ads.showRewarded(2);
    EXPECT_EQ(screen.rewardText(), "This video earns no reward");
}

// A click or key on its way to an interstitial that closes by itself was meant for it: for a
// moment after, the screen still takes the input. One the player closed takes nothing after.
TEST_F(AdFixture, InputJustAfterAnInterstitialWentByItselfStillGoesToIt) {
    EXPECT_FALSE(screen.takesInput());
    ads.showInterstitial(1);
    screen.tick(20);
    EXPECT_TRUE(screen.takesInput());
    screen.tick(20 + AdScreen::kInterstitialSeconds);
    EXPECT_FALSE(screen.covering());
    EXPECT_TRUE(screen.takesInput());
    screen.tick(20 + AdScreen::kInterstitialSeconds + AdScreen::kMeantForIt - 0.01);
    EXPECT_TRUE(screen.takesInput());
    screen.tick(20 + AdScreen::kInterstitialSeconds + AdScreen::kMeantForIt);
    EXPECT_FALSE(screen.takesInput());

    ads.showInterstitial(2);
    screen.tick(40);
    EXPECT_TRUE(screen.dismiss());
    EXPECT_FALSE(screen.takesInput()) << "the player's next click is meant for the game";
}
