// The screen fader: queued fades over scaled time, and requests that are already done.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/kits/SquaredFader.h"
#include "tests/support/TestGame.h"

namespace {
struct FaderFixture : ::testing::Test {
    TestGame g;
    SquaredFader* fader = nullptr;
    void SetUp() override {
        g.load(R"({"objects": [{"name": "Fader", "components": [{"type": "SquaredFader", "alpha": 0}]}]})");
        g.frames(1);
        fader = g.component<SquaredFader>("Fader");
    }
    // Frames of 1/60 s up to `seconds` after the fixture's first frame (a tick past, for float sums).
    void runTo(double seconds) {
        while (g.run().clock().time() < 1.0 / 60 + seconds - 1e-4) g.frames(1);
    }
    void request(bool cover, float seconds) {
        Run::Scope s(g.run());
        cover ? fader->FadeIn(seconds) : fader->FadeOut(seconds);
    }
};
}  // namespace

TEST_F(FaderFixture, CoverThenUncoverRunOneAfterTheOther) {
    request(true, 1);
    request(false, 1);
    runTo(0.5);
    EXPECT_NEAR(fader->alpha, 0.5f, 0.02f);
    runTo(1);
    EXPECT_FLOAT_EQ(fader->alpha, 1);
    runTo(1.5);
    EXPECT_NEAR(fader->alpha, 0.5f, 0.02f);
    runTo(2);
    EXPECT_FLOAT_EQ(fader->alpha, 0);
    EXPECT_FALSE(fader->fading());
}

TEST_F(FaderFixture, ARequestWhoseEndStateHoldsFinishesAtOnce) {
    request(false, 1);  // already clear
    EXPECT_FALSE(fader->fading());
    request(true, 1);   // so this cover starts now, not a second later
    runTo(1);
    EXPECT_FLOAT_EQ(fader->alpha, 1);
}

TEST_F(FaderFixture, ASecondCoverQueuedBehindACoverCompletesWhenTheFirstEnds) {
    // The opening after a cutscene: cover over 1 s at T; at T + 0.5 another cover is asked for;
    // at T + 1.5 the uncover starts and takes its full second.
    request(true, 1);
    runTo(0.5);
    request(true, 1);
    runTo(1);
    EXPECT_FLOAT_EQ(fader->alpha, 1);
    EXPECT_FALSE(fader->fading());
    runTo(1.5);
    request(false, 1);
    runTo(2);
    EXPECT_NEAR(fader->alpha, 0.5f, 0.02f);
    runTo(2.5);
    EXPECT_FLOAT_EQ(fader->alpha, 0);
}

TEST_F(FaderFixture, FadesCountScaledTimeAndZeroSecondsJumps) {
    request(true, 0);
    EXPECT_FLOAT_EQ(fader->alpha, 1);
    {
        Run::Scope s(g.run());
        Time::setTimeScale(0.5f);
    }
    request(false, 1);
    g.frames(60);  // one real second is half a second of game time
    EXPECT_NEAR(fader->alpha, 0.5f, 0.02f);
    g.frames(60);
    EXPECT_FLOAT_EQ(fader->alpha, 0);
}

TEST(SquaredFaderLookup, FindsTheScenesFaderOrMakesOneFromTheTemplate) {
    TestGame g;
    g.writeTemplate("Fader", R"({"name": "Fader", "components": [{"type": "SquaredFader", "alpha": 1}]})");
    g.load(R"({"objects": [{"name": "Hidden", "active": false, "components": [{"type": "SquaredFader"}]},
                            {"name": "Probe", "components": [{"type": "Probe", "spawn": "Fader"}]}]})");
    Run::Scope s(g.run());
    EXPECT_EQ(SquaredFader::find(), nullptr);  // an inactive fader is not the scene's fader
    Template t = g.component<Probe>("Probe")->spawn;
    SquaredFader* made = SquaredFader::findOrCreate(t);
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->alpha, 1);
    EXPECT_EQ(SquaredFader::findOrCreate(t), made);  // found from now on, not made again
    EXPECT_EQ(SquaredFader::findOrCreate(Template{}), made);
}

TEST(SquaredFaderLookup, AnEmptyTemplateGivesNoFaderAndAnErrorLine) {
    TestGame g;
    g.load(R"({"objects": []})");
    g.takeLog();
    Run::Scope s(g.run());
    EXPECT_EQ(SquaredFader::findOrCreate(Template{}), nullptr);
    auto log = g.takeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].rfind("error: ", 0), 0u) << log[0];
}
