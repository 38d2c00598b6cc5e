// The local ad service: the calls it records, availability, and the completed-video
// notification (its frame step, its order, failing callbacks, scenes that go away).
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/AdService.h"
#include "tests/support/TestGame.h"

namespace {
// The tests reach past the static AdService calls to the service behind them, to set availability,
// report completions and close ads. Unlike those calls, this needs no Run::Scope.
LocalAdService& adsOf(TestGame& g) { return *g.game().services().ads; }

const char* const kTicker = R"({"objects": [{"name": "Ticker",
  "components": [{"type": "Probe", "label": "ticker", "logUpdates": true}]}]})";  // logs "update", "late"
}  // namespace

TEST(AdService, RecordsEveryCallInItsWrittenFormAndAnswersAvailability) {
    TestGame g;
    g.load(R"({"objects": []})");
    // Setting availability leaves no line in the list of calls checked below, neither here nor
    // when it is taken back.
    adsOf(g).setRewardedAvailable(3, true);
    Run::Scope scope(g.run());
    AdService::initialise(true, false, true);
    AdService::loadRewarded(0);
    EXPECT_FALSE(AdService::isRewardedAvailable(2));  // all unavailable at start
    EXPECT_TRUE(AdService::isRewardedAvailable(3));
    AdService::showRewarded(3);
    AdService::showInterstitial(1);
    AdService::subscribeRewardedCompleted([] {});
    adsOf(g).setRewardedAvailable(3, false);
    EXPECT_FALSE(AdService::isRewardedAvailable(3));
    // The whole list is compared, so order and repeats count. A question is recorded without its
    // answer: placement 3 gives the same line when it is available and when it no longer is.
    EXPECT_EQ(adsOf(g).calls(), (std::vector<std::string>{"initialise true false true", "load rewarded 0", "available rewarded 2",
                                                          "available rewarded 3", "show rewarded 3", "show interstitial 1",
                                                          "subscribe completed", "available rewarded 3"}));
    // The ASSERT stops the test before an empty value is dereferenced. The interstitial took the
    // place of rewarded video 3, which was never finished, so placement 1 is on show.
    ASSERT_TRUE(adsOf(g).showing());
    EXPECT_FALSE(adsOf(g).showing()->rewarded);
    EXPECT_EQ(adsOf(g).showing()->placement, 1);
}

TEST(AdService, CompletionReachesEverySubscriptionInOrderInTheNextUiEventStep) {
    TestGame g;
    g.load(kTicker);
    {
        Run::Scope scope(g.run());
        AdService::subscribeRewardedCompleted([] { Log("first"); });
        // The throwing callback stands between two others, so that "third" in the log proves the
        // failure did not stop the rest.
        AdService::subscribeRewardedCompleted([] { throw std::runtime_error("the level is gone"); });
        AdService::subscribeRewardedCompleted([] { Log("third"); });
    }
    // This frame gets the ticker's creation and start lines out of the way, so that the log
    // compared later holds one frame's lines and nothing else.
    g.frames(1);
    g.takeLog();
    adsOf(g).reportRewardedCompleted();
    EXPECT_TRUE(g.takeLog().empty());  // nothing runs before the next frame
    g.frames(1);
    // UI events come before the frame's per-frame calls; a failing callback costs one line.
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{"first", "error: the level is gone", "third", "ticker update", "ticker late"}));
    g.frames(1);
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{"ticker update", "ticker late"}));  // delivered once
}

TEST(AdService, SubscriptionsOutliveTheSceneThatMadeThem) {
    TestGame g;
    g.writeScene("Other", R"({"objects": []})");
    g.load(R"({"objects": [{"name": "Maker", "components": [{"type": "ServicesProbe", "label": "maker"}]}]})");
    g.call("Maker", "SubscribeCompleted");
    // Subscribing twice from the same probe makes two subscriptions, not one: a single completion
    // below logs the line twice.
    g.call("Maker", "SubscribeCompleted");
    std::string err;
    // Loading "Other" replaces the scene that holds the probe, so the callbacks run when their
    // maker is gone.
    ASSERT_TRUE(g.tryLoad("Other", &err)) << err;
    g.takeLog();
    adsOf(g).reportRewardedCompleted();
    g.frames(1);
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{"maker saw a completed video", "maker saw a completed video"}));
}

TEST(AdService, ClosingAnAdCompletesOnlyARewardedVideo) {
    TestGame g;
    g.load(R"({"objects": []})");
    {
        Run::Scope scope(g.run());
        AdService::subscribeRewardedCompleted([] { Log("rewarded"); });
        AdService::showInterstitial(4);
    }
    adsOf(g).finishShowing();
    EXPECT_FALSE(adsOf(g).showing());
    // Completions are delivered in a frame, so the empty log proves something only after one has
    // run. The subscription stays in place for the rewarded video below.
    g.frames(1);
    EXPECT_TRUE(g.takeLog().empty());
    {
        Run::Scope scope(g.run());
        AdService::showRewarded(0);
    }
    adsOf(g).finishShowing();
    g.frames(1);
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{"rewarded"}));
}

// A frequency cap, as ad services have: within the gap after the last interstitial shown, one
// asked for is recorded and shows nothing; rewarded videos are never capped; no gap, no cap.
TEST(AdService, AnInterstitialAskedForWithinTheGapShowsNothing) {
    TestGame g;
    g.load(R"({"objects": []})");
    LocalAdService& ads = adsOf(g);
    // The scope lasts for one call, so the run is not left current while the test steps frames.
    auto show = [&](int placement) {
        Run::Scope scope(g.run());
        AdService::showInterstitial(placement);
    };
    auto onScreen = [&]() -> std::string {
        const auto& s = ads.showing();
        if (!s) return "none";
        return (s->rewarded ? "rewarded " : "interstitial ") + std::to_string(s->placement);
    };
    show(0);
    ads.finishShowing();
    show(1);
    EXPECT_EQ(onScreen(), "interstitial 1") << "without a gap every one shows";
    ads.finishShowing();

    // Interstitial 1 was shown with no frame in between, yet 2 still shows: the test expects a new
    // gap not to count an ad shown before it was set.
    ads.setInterstitialGap(10);
    show(2);
    EXPECT_EQ(onScreen(), "interstitial 2");
    ads.finishShowing();
    g.frames(540, 1.0f / 60);  // 9 s
    show(3);
    EXPECT_EQ(onScreen(), "none") << "9 s after the last one";
    {
        Run::Scope scope(g.run());
        AdService::showRewarded(4);
    }
    EXPECT_EQ(onScreen(), "rewarded 4") << "a rewarded video is not capped";
    ads.finishShowing();
    // 540 + 60 frames of 1/60 s make 10 s since interstitial 2, just enough for the gap. Had the
    // refused request for 3 restarted the count, only 1 s would have passed and this one would be
    // refused too.
    g.frames(60, 1.0f / 60);
    show(1);
    EXPECT_EQ(onScreen(), "interstitial 1") << "10 s after the last one shown";
    ads.finishShowing();
    show(0);
    EXPECT_EQ(onScreen(), "none") << "the gap counts from the last one shown, not the last one asked for";
    const std::vector<std::string>& calls = ads.calls();
    // The last five calls are those made since the gap was set; the two interstitials before it
    // are left out.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 5, calls.end()),
              (std::vector<std::string>{"show interstitial 2", "show interstitial 3", "show rewarded 4", "show interstitial 1",
                                        "show interstitial 0"}))
        << "every call is recorded, shown or not";
}
