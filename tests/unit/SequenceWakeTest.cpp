// Which waits end in a frame's sequence step.
#include <gtest/gtest.h>

#include "platform/Platform.h"
#include "tests/support/TestGame.h"

namespace {
// Sleeps for an exact number of seconds (double, unlike the scene fields); can also start a
// zero-second wait from its per-frame call.
class Sleeper : public Component {
    BUSY_COMPONENT(Sleeper)
public:
    bool napInUpdate = false;
    void update() override {
        if (!napInUpdate) return;
        napInUpdate = false;
        StartSequence(Nap(0, "quick"));
    }
    TimedSequence Nap(double seconds, std::string name) {
        co_await Wait(seconds);
        Log(name + " woke at frame " + std::to_string(Time::frameCount()));
    }
};
void Sleeper::describe(Describe<Sleeper>&) {}
}  // namespace

TEST(SequenceWake, AWaitBegunThisFrameDoesNotHoldBackOnesDueNow) {
    TestGame g;
    g.load(R"({"objects": [{"name": "Bed"}]})");
    Sleeper* s = nullptr;
    {
        Run::Scope scope(g.run());
        s = g.find("Bed")->AddComponent<Sleeper>();
    }
    g.frames(2, 0.25f);  // time 0.5, frame 2; the sleeper has had its first run
    g.takeLog();
    {
        Run::Scope scope(g.run());
        // Ends at 0.75 plus less than the clock's tolerance: due at frame 3.
        s->StartSequence(s->Nap(0.25 + 5e-10, "long"));
        s->napInUpdate = true;  // frame 3's per-frame call starts a wait ending at 0.75 exactly
    }
    g.frames(1, 0.25f);
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{"long woke at frame 3"}));
    g.frames(1, 0.25f);
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{"quick woke at frame 4"}));
}
