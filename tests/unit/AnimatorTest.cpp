// Animation controllers from scene data: states per layer, immediate and timed switches,
// typed parameters, and the one warning for anything unknown; legacy clips by name.
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/LegacyAnimation.h"
#include "platform/core/Time.h"
#include "tests/support/TestGame.h"

namespace {
// Drives one Animator, loaded from the scene text here, through script calls and simulated frames.
// The fixture loads that scene afresh for each of its tests, so states and parameter values never
// carry over. Script calls are made under a Run::Scope, time moves only through g.frames, and
// g.takeLog hands over the lines logged since it was last called, which lets a test demand an
// exact list of warnings. The last two tests build their own games: one feeds malformed parameters
// to the loader, the other plays clips on a LegacyAnimation.
const char* const kPlayer = R"({"objects": [{"name": "Player", "components": [{"type": "Animator",
  "layers": [{"name": "Base", "states": ["Idle", "Walk"]}, {"name": "Upper", "states": []},
             {"name": "Action", "states": ["None", "dan", "pick"]}],
  "parameters": [{"name": "door", "type": "int", "value": 2}, {"name": "x", "type": "float", "value": 0.5},
                 {"name": "sit", "type": "bool", "value": true}, {"name": "y", "type": "float"}]}]}]})";

// The pointer a refers to a component of the scene held by g, so a test that loaded another scene
// would have to fetch it again.
struct AnimatorTest : ::testing::Test {
    TestGame g;
    Animator* a = nullptr;
    void SetUp() override {
        g.load(kPlayer);
        a = g.component<Animator>("Player");
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to
        // dereference a null controller.
        ASSERT_NE(a, nullptr);
        // Empties the log after loading, so that later exact comparisons see only what the test
        // itself caused.
        g.takeLog();
    }
};
}  // namespace

TEST_F(AnimatorTest, LayersStartInTheirFirstStateAndParametersAtTheirStartValues) {
    EXPECT_EQ(a->layerCount(), 3);
    EXPECT_EQ(a->currentState(0), "Idle");
    // A layer without states still counts as a layer and reports an empty name.
    EXPECT_EQ(a->currentState(1), "");
    EXPECT_EQ(a->currentState(2), "None");
    Run::Scope scope(g.run());
    EXPECT_EQ(a->GetInteger("door"), 2);
    EXPECT_FLOAT_EQ(a->GetFloat("x"), 0.5f);
    EXPECT_TRUE(a->GetBool("sit"));
    // The scene gives y no value, so it starts at zero.
    EXPECT_FLOAT_EQ(a->GetFloat("y"), 0);
    a->SetInteger("door", 1);
    a->SetFloat("y", -3.25f);
    a->SetBool("sit", false);
    EXPECT_EQ(a->GetInteger("door"), 1);
    EXPECT_FLOAT_EQ(a->GetFloat("y"), -3.25f);
    EXPECT_FALSE(a->GetBool("sit"));
    // Known names used with their declared types must leave the log empty.
    EXPECT_TRUE(g.takeLog().empty());
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceAndACrossFadeTakesItsSecondsOfScaledTime) {
    Run::Scope scope(g.run());
    a->Play("Walk", 0);
    EXPECT_EQ(a->currentState(0), "Walk");
    a->CrossFadeInFixedTime("dan", 0.1f, 2);
    // During a fade the old state stays current and the new one shows only as the target; the
    // names swap when the fade completes.
    EXPECT_EQ(a->currentState(2), "None");
    EXPECT_EQ(a->crossFadeTarget(2), "dan");
    g.frames(1, 0.05f);
    EXPECT_EQ(a->currentState(2), "None");
    // One frame of 0.05 s out of a fade of 0.1 s gives a progress of 0.5.
    EXPECT_NEAR(a->crossFadeProgress(2), 0.5f, 1e-5);
    g.frames(1, 0.05f);
    EXPECT_EQ(a->currentState(2), "dan");
    // A finished fade leaves no target and a progress of zero, the same as a layer that never
    // faded.
    EXPECT_EQ(a->crossFadeTarget(2), "");
    EXPECT_EQ(a->crossFadeProgress(2), 0);

    // Half the time scale, twice the frames; a Play in the middle ends the fade at once.
    Time::setTimeScale(0.5f);
    a->CrossFadeInFixedTime("pick", 0.1f, 2);
    // At half scale each 0.05 s frame adds 0.025 s, so three frames reach 0.075 s and the fourth
    // completes the 0.1 s.
    g.frames(3, 0.05f);
    EXPECT_EQ(a->currentState(2), "dan");
    g.frames(1, 0.05f);
    EXPECT_EQ(a->currentState(2), "pick");
    a->CrossFadeInFixedTime("None", 1, 2);
    // The fade to None would last a whole second; Play replaces it and clears its target.
    a->Play("dan", 2);
    EXPECT_EQ(a->currentState(2), "dan");
    EXPECT_EQ(a->crossFadeTarget(2), "");
    a->CrossFadeInFixedTime("pick", 0, 2);  // no duration: at once
    EXPECT_EQ(a->currentState(2), "pick");
}

// The fade can be requested while the controller is disabled, but its clock stands still. The five
// disabled frames add up to 0.25 s, more than the fade's 0.1 s, and yet Idle stays; once enabled,
// it takes two frames of 0.05 s.
TEST_F(AnimatorTest, ADisabledControllerHoldsItsFade) {
    Run::Scope scope(g.run());
    a->setEnabled(false);
    a->CrossFadeInFixedTime("Walk", 0.1f, 0);
    g.frames(5, 0.05f);
    EXPECT_EQ(a->currentState(0), "Idle");
    a->setEnabled(true);
    g.frames(2, 0.05f);
    EXPECT_EQ(a->currentState(0), "Walk");
}

TEST_F(AnimatorTest, UnknownStatesLayersAndParametersWarnOnceAndChangeNothing) {
    struct Case {
        std::function<void(Animator&)> call;
        const char* warning;
    };
    // State names are looked up per layer: "dan" exists on layer 2 and is still unknown on layer
    // 0. A parameter must match in type as well as in name, for reading as for writing, and a
    // failed read returns zero or false.
    const Case cases[] = {
        {[](Animator& x) { x.Play("Run", 0); }, "no state \"Run\" on layer 0"},
        {[](Animator& x) { x.Play("dan", 0); }, "no state \"dan\" on layer 0"},
        {[](Animator& x) { x.CrossFadeInFixedTime("dan", 0.1f, 5); }, "no layer 5 (it has 3)"},
        {[](Animator& x) { x.Play("Idle", -1); }, "no layer -1 (it has 3)"},
        {[](Animator& x) { x.SetInteger("MainDoor", 1); }, "no parameter \"MainDoor\""},
        {[](Animator& x) { x.SetFloat("door", 1); }, "parameter \"door\" is int, not float"},
        {[](Animator& x) { x.SetBool("x", true); }, "parameter \"x\" is float, not bool"},
        {[](Animator& x) { EXPECT_EQ(x.GetInteger("nope"), 0); }, "no parameter \"nope\""},
        {[](Animator& x) { EXPECT_FALSE(x.GetBool("door")); }, "parameter \"door\" is int, not bool"},
    };
    Run::Scope scope(g.run());
    for (auto& c : cases) {
        SCOPED_TRACE(c.warning);
        c.call(*a);
        // Comparing the whole log proves exactly one warning per call; taking it also empties it
        // for the next case.
        EXPECT_EQ(g.takeLog(), (std::vector<std::string>{std::string("warning: Animator on Player: ") + c.warning}));
        // A refused call must leave states, fades and parameter values as the scene set them,
        // which also lets all cases share one controller.
        EXPECT_EQ(a->currentState(0), "Idle");
        EXPECT_EQ(a->currentState(2), "None");
        EXPECT_EQ(a->crossFadeTarget(2), "");
        EXPECT_EQ(a->GetInteger("door"), 2);
        EXPECT_FLOAT_EQ(a->GetFloat("x"), 0.5f);
    }
}

TEST(Animator, BadParameterDataIsRefusedAtLoad) {
    struct Case {
        const char* parameters;
        const char* message;
    };
    const Case cases[] = {
        {R"([{"name": "x", "type": "vector"}])", "expected one of bool, int, float, got \"vector\""},
        {R"([{"name": "x", "type": "int", "value": 1.5}])", "parameter x: expected an integer, got 1.5"},
        {R"([{"name": "x", "type": "bool", "value": "yes"}])", "parameter x: expected true or false"},
        {R"([{"name": "x"}])", "a parameter needs a \"name\" and a \"type\""},
        {R"([{"name": "x", "type": "float", "initial": 1}])", "unknown parameter key initial"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.parameters);
        TestGame g;
        // The case's parameter list is spliced into an otherwise valid scene, so the load can fail
        // only over that list.
        g.writeScene("Bad", std::string(R"({"objects": [{"name": "A", "components": [{"type": "Animator", "parameters": )") +
                                c.parameters + "}]}]}");
        std::string err;
        EXPECT_FALSE(g.tryLoad("Bad", &err));
        // The message leads to the spot: object, component, field, then the index of the parameter
        // in its list, here the first.
        EXPECT_NE(err.find("object A: Animator.parameters: [0]: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST(LegacyAnimation, ClipsPlayForTheirLengthOrUntilStopped) {
    TestGame g;
    g.load(R"({"objects": [{"name": "Flag", "components": [{"type": "LegacyAnimation", "clip": "wave",
      "clips": [{"name": "wave", "length": 0.1}, {"name": "spin", "length": 0.1, "loop": true}]}]}]})");
    auto* anim = g.component<LegacyAnimation>("Flag");
    g.frames(1, 0.05f);  // first run starts the default clip
    EXPECT_TRUE(anim->IsPlaying("wave"));
    g.frames(1, 0.05f);
    // wave does not loop, so two frames of 0.05 s use up its length of 0.1 s and it ends by
    // itself.
    EXPECT_FALSE(anim->isPlaying());
    Run::Scope scope(g.run());
    EXPECT_TRUE(anim->Play("spin"));
    g.frames(10, 0.05f);
    // Ten frames are 0.5 s, five times the length of spin; a looping clip runs until Stop.
    EXPECT_EQ(anim->playingClip(), "spin");
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    g.takeLog();
    // An unknown clip makes Play return false and log a warning.
    EXPECT_FALSE(anim->Play("jump"));
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{"warning: LegacyAnimation on Flag: no clip \"jump\""}));
}
