// The scheduler alone, on a run with no engine: slots, generations and due order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/run/Run.h"

namespace {
// Drives a scheduler by hand on a bare Run: a component on one root object starts sequences and
// asks for delayed calls by name, and a frame is just the clock's step, the due calls, then the
// due sequences. The calls append to one list, so the list's order is the order in which they ran.
class Caller : public Component {
    BUSY_COMPONENT(Caller)
public:
    std::vector<std::string> heard;
    void A() { heard.push_back("a"); }
    void B() { heard.push_back("b"); }
    void Chain() {
        heard.push_back("chain");
        Invoke("A", 0);
    }
    TimedSequence Once() { co_return; }
    TimedSequence Forever() {
        for (;;) co_await NextFrame{};
    }
};
void Caller::describe(Describe<Caller>& d) {
    d.op("A", &Caller::A, "notes a")
        .op("B", &Caller::B, "notes b")
        .op("Chain", &Caller::Chain, "notes chain and asks for A at once");
}

struct Bare {
    Run run;
    // Declared after run, so it is built once run exists and is destroyed before it.
    Run::Scope scope{run};
    Caller* caller = nullptr;
    Bare() {
        auto o = std::make_unique<SceneObject>("O");
        caller = o->AddComponent<Caller>();
        run.lifecycle().addRoot(std::move(o));
    }
    void frame(double dt) {
        run.clock().beginFrame(dt);
        run.scheduler().runDueCalls();
        run.scheduler().resumeDueSequences();
    }
};
}  // namespace

TEST(Scheduler, AHandleFromAnEndedSequenceDoesNotStopTheOneInItsSlotNow) {
    Bare b;
    SequenceHandle ended = b.caller->StartSequence(b.caller->Once());
    // No frame has run yet: the sequence reached its end inside StartSequence, which leaves its
    // slot free for the next one.
    EXPECT_FALSE(ended.running());
    SequenceHandle now = b.caller->StartSequence(b.caller->Forever());
    // The test shows nothing unless both handles name the same slot, so it stops here if they
    // differ.
    ASSERT_EQ(now.slot(), ended.slot());
    b.caller->StopSequence(ended);
    b.frame(0.1);
    EXPECT_TRUE(now.running());
    b.caller->StopSequence(now);
    EXPECT_FALSE(now.running());
    EXPECT_EQ(b.run.scheduler().liveSequences(), 0u);
}

TEST(Scheduler, DelayedCallsRunByDueTimeThenRequestOrderAndLaterRequestsWaitAPass) {
    Bare b;
    b.caller->Invoke("B", 0.5f);
    b.caller->Invoke("Chain", 0.5f);
    b.caller->Invoke("A", 0.25f);
    // 0.25 and 0.5 are exact in binary, so two such frames land on 0.5 exactly and both calls due
    // then run in the second, B first because it was asked for first.
    b.frame(0.25);
    EXPECT_EQ(b.caller->heard, (std::vector<std::string>{"a"}));
    b.frame(0.25);
    // Chain's zero-delay call waits for the next pass, as one made in the frame's step waits
    // for the frame's end.
    EXPECT_EQ(b.caller->heard, (std::vector<std::string>{"a", "b", "chain"}));
    b.run.scheduler().runDueCalls();
    EXPECT_EQ(b.caller->heard, (std::vector<std::string>{"a", "b", "chain", "a"}));
}
