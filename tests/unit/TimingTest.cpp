// Timed sequences and delayed calls: where in the frame they run and how they stop.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/TestGame.h"

using Lines = std::vector<std::string>;

namespace {
const char* kOne = R"({"objects": [
  {"name": "P", "components": [{"type": "Probe", "label": "p", "wait": 1}]},
  {"name": "Q", "components": [{"type": "Probe", "label": "q"}]}]})";
// P waits half a second between steps; Q switches and removes P.
const char* kPWithSwitch = R"({"objects": [
  {"name": "P", "components": [{"type": "Probe", "label": "p", "wait": 0.5}]},
  {"name": "Q", "components": [{"type": "Probe", "label": "q", "other": "P"}]}]})";
}

TEST(Sequences, FirstStepRunsInsideTheStartingCallThenWaitsScaledTime) {
    TestGame g;
    g.load(kOne);
    g.frames(1);
    g.takeLog();
    g.call("P", "StartSteps");
    EXPECT_EQ(g.takeLog(), (Lines{"p step 1"}));
    g.frames(59);
    EXPECT_TRUE(g.takeLog().empty());
    g.frames(1);  // 60 frames of 1/60 s: one second
    EXPECT_EQ(g.takeLog(), (Lines{"p step 2"}));
    g.frames(1);  // one frame later, then the end of that same frame
    EXPECT_EQ(g.takeLog(), (Lines{"p step 3", "p step 4"}));
}

TEST(Sequences, NearlyFrozenTimeScaleNearlyStopsWaits) {
    TestGame g;
    g.load(kOne);
    g.frames(1);
    g.call("P", "StartSteps");
    {
        Run::Scope s(g.run());
        Time::setTimeScale(Time::kFrozenTimeScale);
    }
    g.takeLog();
    g.frames(600);  // ten real seconds are a tenth of a millisecond of game time
    EXPECT_TRUE(g.takeLog().empty());
    {
        Run::Scope s(g.run());
        Time::setTimeScale(1);
    }
    g.frames(60);
    EXPECT_EQ(g.takeLog(), (Lines{"p step 2"}));
}

TEST(Sequences, StopByHandleByDeactivationAndByRemoval) {
    for (const char* how : {"handle", "deactivate", "remove"}) {
        SCOPED_TRACE(how);
        TestGame g;
        g.load(kPWithSwitch);
        g.frames(1);
        g.call("P", "StartSteps");
        {
            Run::Scope s(g.run());
            std::string h = how;
            if (h == "handle") g.component<Probe>("P")->StopSteps();
            if (h == "deactivate") {
                g.component<Probe>("Q")->DeactivateOther();
                g.component<Probe>("Q")->ActivateOther();  // back on: the sequence stays stopped
            }
            if (h == "remove") g.component<Probe>("Q")->RemoveOther();
        }
        g.takeLog();
        g.frames(120);
        for (auto& line : g.takeLog()) EXPECT_EQ(line.find("step"), std::string::npos) << line;
        EXPECT_EQ(g.run().scheduler().liveSequences(), 0u);
    }
}

// A removal takes effect at the end of the frame: a step due in the frame of the request still
// runs in that frame's sequence step, and the sequence stops with the removal.
TEST(Sequences, AStepDueInTheFrameOfARemovalRequestStillRuns) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "P", "components": [{"type": "Probe", "label": "p", "wait": 0.5}]},
      {"name": "Q", "components": [{"type": "Probe", "label": "q", "wait": 0.5, "other": "P"}]}]})");
    g.frames(1);
    g.call("P", "StartSteps");
    {
        Run::Scope s(g.run());
        g.component<Probe>("Q")->InvokeLater("RemoveOther");  // due with P's second step
    }
    g.takeLog();
    g.frames(29);
    EXPECT_TRUE(g.takeLog().empty());
    g.frames(1);
    EXPECT_EQ(g.takeLog(), (Lines{"p step 2", "p disabled", "p removed"}));
    g.frames(5);
    EXPECT_TRUE(g.takeLog().empty());
    EXPECT_EQ(g.run().scheduler().liveSequences(), 0u);
}

TEST(DelayedCalls, RunAfterScaledDelayRepeatAndSurviveDeactivation) {
    TestGame g;
    g.load(kPWithSwitch);
    g.frames(1);
    g.call("P", "Repeat");
    g.call("P", "StartSteps");
    {
        Run::Scope s(g.run());
        g.component<Probe>("Q")->DeactivateOther();  // stops the sequence, not the calls
    }
    g.takeLog();
    g.frames(30);
    EXPECT_EQ(g.takeLog(), (Lines{"p tick"}));
    g.frames(30);
    EXPECT_EQ(g.takeLog(), (Lines{"p tick"}));
    {
        Run::Scope s(g.run());
        g.component<Probe>("Q")->RemoveOther();  // removal cancels them
    }
    g.frames(60);
    EXPECT_EQ(g.takeLog(), (Lines{"p removed"}));
}

TEST(DelayedCalls, ZeroDelayCallRunsBeforeTheFramesRemovals) {
    TestGame g;
    g.load(kOne);
    g.frames(1);
    g.takeLog();
    g.call("P", "TickThenRemove");
    Run::Scope s(g.run());
    g.run().endFrame();
    EXPECT_EQ(g.takeLog(), (Lines{"p tick", "p disabled", "p removed"}));
}

TEST(DelayedCalls, UnknownOperationIsOneErrorLine) {
    TestGame g;
    g.load(kOne);
    g.takeLog();
    g.call("P", "CallMissing");
    g.frames(2);
    EXPECT_EQ(g.takeLog(), (Lines{"error: Probe on P has no operation NoSuchOperation", "p start", "q start"}));
}

TEST(Scenes, TheLastRequestOfAFrameWins) {
    TestGame g;
    g.writeScene("Other", R"({"objects": [{"name": "O", "components": [{"type": "Probe", "label": "other"}]}]})");
    g.writeScene("Third", R"({"objects": [{"name": "T", "components": [{"type": "Probe", "label": "third"}]}]})");
    g.load(kOne);
    g.frames(1);
    {
        Run::Scope s(g.run());
        g.component<Probe>("P")->RequestScene("Other");
        g.component<Probe>("Q")->RequestScene("Third");
    }
    g.frames(1);  // the requests are recorded at this frame's end
    EXPECT_EQ(g.run().scene().name(), "Test");
    g.takeLog();
    g.frames(1);
    EXPECT_EQ(g.run().scene().name(), "Third");
    EXPECT_EQ(g.takeLog(), (Lines{"p disabled", "q disabled", "p removed", "q removed", "third created",
                                  "third enabled", "third start"}));
}

TEST(Sequences, RoundedFrameTimesReachWholeSecondsOnTime) {
    // 0.02 as a float is a little under 0.02: fifty such frames are still one second.
    for (double dt : {double(0.02f), 0.02, 0.0166667}) {
        SCOPED_TRACE(dt);
        TestGame g;
        g.load(kOne);
        g.frames(1, static_cast<float>(dt));
        g.call("P", "StartSteps");
        g.takeLog();
        const int frames = static_cast<int>(std::lround(1.0 / dt));
        for (int i = 0; i < frames - 1; ++i) g.game().frame(dt);
        EXPECT_TRUE(g.takeLog().empty());
        g.game().frame(dt);
        EXPECT_EQ(g.takeLog(), (Lines{"p step 2"}));
    }
}
