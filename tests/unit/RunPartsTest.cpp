// The small parts of a run, each alone: clock, keyboard, log, services, class-wide slots and
// scene requests.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Ref.h"
#include "platform/core/Services.h"
#include "platform/run/Run.h"
#include "platform/services/ProgressStore.h"
#include "platform/run/Clock.h"
#include "platform/run/InputState.h"
#include "platform/run/RunLog.h"
#include "platform/run/SceneRequests.h"
#include "platform/run/ServiceRegistry.h"
#include "platform/run/StaticSlots.h"

TEST(Clock, CapsScalesAndFreezesFrameTime) {
    Clock c;
    c.beginFrame(2.0);  // a stall counts as 1/3 s
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 1.0f / 3);
    c.setTimeScale(0.5f);
    c.beginFrame(0.1);
    EXPECT_FLOAT_EQ(c.deltaTime(), 0.05f);
    EXPECT_DOUBLE_EQ(c.time(), 1.0 / 3 + 0.05);
    EXPECT_DOUBLE_EQ(c.unscaledTime(), 1.0 / 3 + 0.1);
    c.beginFrame(-1);  // a clock that went back counts as no time
    EXPECT_EQ(c.unscaledDeltaTime(), 0.0f);
    c.setTimeScale(0);
    EXPECT_EQ(c.timeScale(), Time::kFrozenTimeScale);
    c.setTimeScale(-3);
    EXPECT_EQ(c.timeScale(), Time::kFrozenTimeScale);
    EXPECT_EQ(c.frame(), 3);
}

TEST(Clock, RoundedFrameTimesOweOnePhysicsStepEach) {
    Clock c;
    int steps = 0;
    for (int frame = 0; frame < 50; ++frame) {
        c.beginFrame(0.02f);  // 0.0199999996 as a float
        while (c.beginPhysicsStep()) {
            ++steps;
            EXPECT_EQ(c.deltaTime(), Time::kFixedDeltaTime);
            c.endPhysicsStep();
        }
        EXPECT_EQ(steps, frame + 1);
    }
    EXPECT_FLOAT_EQ(c.deltaTime(), 0.02f);  // outside a step, the frame's own
    // A second reached by rounded frames is due on its frame.
    EXPECT_LE(1.0, c.dueLimit());
    EXPECT_LT(c.time(), 1.0);
}

TEST(InputState, DownAndUpLastOneFrameHeldLastsUntilReleased) {
    InputState in;
    in.queueKey(Key::A, true);
    EXPECT_FALSE(in.held(Key::A));  // queued keys wait for the input step
    in.read();
    EXPECT_TRUE(in.down(Key::A));
    EXPECT_TRUE(in.held(Key::A));
    in.queueKey(Key::A, true);  // repeats of a held key are not new presses
    in.read();
    EXPECT_FALSE(in.down(Key::A));
    EXPECT_TRUE(in.held(Key::A));
    in.queueKey(Key::A, false);
    in.queueKey(Key::Escape, true);
    in.queueKey(Key::Escape, false);  // a tap within one frame
    in.read();
    EXPECT_TRUE(in.up(Key::A));
    EXPECT_FALSE(in.held(Key::A));
    EXPECT_TRUE(in.down(Key::Escape));
    EXPECT_TRUE(in.up(Key::Escape));
    EXPECT_FALSE(in.held(Key::Escape));
    in.read();
    EXPECT_FALSE(in.up(Key::A));
    EXPECT_FALSE(in.down(Key::Escape));
}

TEST(RunLog, KeepsLinesEchoesThemAndTurnsFaultsIntoErrorLines) {
    RunLog log;
    std::vector<std::string> echoed;
    log.setEcho([&](const std::string& l) { echoed.push_back(l); });
    log.write("hello");
    log.guarded([] { throw MissingReference("Probe.other on P refers to nothing"); });
    log.guarded([] { throw std::runtime_error("bad"); });
    bool ran = false;
    log.guarded([&] { ran = true; });
    EXPECT_TRUE(ran);
    const std::vector<std::string> want{"hello", "error: Probe.other on P refers to nothing", "error: bad"};
    EXPECT_EQ(log.lines(), want);
    EXPECT_EQ(echoed, want);
}

TEST(ServiceRegistry, OneServiceOfEachTypeFoundByTheTypeItWasProvidedAs) {
    struct Base {
        virtual ~Base() = default;
        int n = 1;
    };
    struct Derived : Base {};
    ServiceRegistry r;
    EXPECT_EQ(r.get<Base>(), nullptr);
    r.provide<Base>(std::make_shared<Derived>());
    EXPECT_EQ(r.get<Derived>(), nullptr);
    ASSERT_NE(r.get<Base>(), nullptr);
    auto replacement = std::make_shared<Base>();
    replacement->n = 2;
    r.provide(replacement);
    EXPECT_EQ(r.get<Base>()->n, 2);
}

TEST(ServiceRegistry, ARunSaysOnceWhichServiceItLacksAndEachRunSaysItAgain) {
    struct Store {
        int n = 4;
    };
    EXPECT_EQ(Services::Find<Store>(), nullptr);  // no run at all: nothing to find, nothing said
    for (int round = 0; round < 2; ++round) {
        ::Run run;
        ::Run::Scope scope(run);
        EXPECT_EQ(Services::Require<Store>("store"), nullptr);
        EXPECT_EQ(Services::Require<Store>("store"), nullptr);
        EXPECT_EQ(ProgressStore::GetInt("level"), 0);
        ProgressStore::SetInt("level", 2);
        EXPECT_EQ(run.log().lines(), (std::vector<std::string>{"error: no store in this run", "error: no progress store in this run"}));
        run.services().provide(std::make_shared<Store>());
        EXPECT_EQ(Services::Require<Store>("store")->n, 4);
        EXPECT_EQ(Services::Find<Store>()->n, 4);
    }
}

TEST(StaticSlots, EachSlotIsMadeOnceOnFirstUse) {
    static int made = 0;
    StaticSlots s;
    auto make = []() -> std::shared_ptr<void> {
        ++made;
        return std::make_shared<int>(0);
    };
    *static_cast<int*>(s.get(3, make)) = 7;
    EXPECT_EQ(*static_cast<int*>(s.get(3, make)), 7);
    EXPECT_EQ(*static_cast<int*>(s.get(0, make)), 0);
    EXPECT_EQ(made, 2);
}

TEST(SceneRequests, TheFramesLastRequestWaitsForTheNextFrame) {
    SceneRequests r;
    r.request("A");
    r.request("B");
    EXPECT_FALSE(r.takePending());  // not before the frame's end
    r.endFrame();
    EXPECT_EQ(r.takePending(), "B");
    EXPECT_FALSE(r.takePending());
    // Between frames a load goes straight to the next frame, over a request not yet recorded.
    r.request("C");
    r.loadAtNextFrame("D");
    r.endFrame();
    EXPECT_EQ(r.takePending(), "D");
}
