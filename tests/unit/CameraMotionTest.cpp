// The level-start camera motions and the success camera's orbit, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "actors/EventCamera.h"
#include "level/LevelStartCutscene.h"
#include "platform/animation/Animator.h"
#include "tests/support/TestGame.h"

namespace {
// Small JSON scenes are loaded into a TestGame, stepped a set number of frames of a set length,
// and the camera's position is compared with one worked out by hand. LevelStartCutscene is driven
// through its motion names, its choice of target and its report when a child is missing;
// EventCamera is driven around a centre. Positions go through this helper, which passes only when
// the distance is strictly below the tolerance, 0.001 by default, and otherwise prints both
// vectors. Changes made between frames are wrapped in a Run::Scope that ends before stepping goes
// on.
void expectNear(Vec3 is, Vec3 want, float tol = 1e-3f) {
    EXPECT_LT(distance(is, want), tol) << toText(is) << " want " << toText(want);
}
}  // namespace

TEST(LevelStartCutscene, EachMotionFrameByFrame) {
    struct Case {
        const char* name;
        const char* cutscene;  // the component's fields
        Vec3 start;
        float dt;
        int frames;
        // Worked by hand from the start. With Speed 20 and dt 0.25, f is 0.5, so lerpFwd goes from
        // 0 to 5 to 7.5, halving what is left. With StopDistance 6 it halts at 5, as only 5 units
        // remain. The slerp case turns halfway from +z to +x at radius 10, which gives 7.0711 on
        // both axes.
        Vec3 expected;
    };
    // The target sits at (10, 0, 0); f = Speed x 0.1 x dt, clamped to 0…1.
    const Case cases[] = {
        {"lerpFwd, f = 0.5", R"("cutSceneType": "lerpFwd", "Speed": 20)", {0, 0, 0}, 0.25f, 1, {5, 0, 0}},
        {"lerpFwd slows as it closes in", R"("cutSceneType": "lerpFwd", "Speed": 20)", {0, 0, 0}, 0.25f, 2, {7.5f, 0, 0}},
        {"lerpFwd at 60 fps covers 0.17 %", R"("cutSceneType": "lerpFwd")", {0, 0, 0}, 1.0f / 60, 1, {10.0f / 600, 0, 0}},
        {"lerpFwd stops within StopDistance", R"("cutSceneType": "lerpFwd", "Speed": 20, "StopDistance": 6)", {0, 0, 0}, 0.25f, 3, {5, 0, 0}},
        {"f clamps at 1", R"("cutSceneType": "lerpFwd", "Speed": 100)", {0, 0, 0}, 0.25f, 1, {10, 0, 0}},
        {"slerp turns the direction", R"("cutSceneType": "slerp", "Speed": 20)", {0, 0, 10}, 0.25f, 1, {7.0711f, 0, 7.0711f}},
        {"slerp stops within StopDistance", R"("cutSceneType": "slerp", "Speed": 20, "StopDistance": 20)", {0, 0, 10}, 0.25f, 1, {0, 0, 10}},
        {"lerpBwd keeps a steady pace", R"("cutSceneType": "lerpBwd", "Speed": 20)", {0, 0, 0}, 0.25f, 3, {0, 0, 1.5f}},
        {"rotateAround, 30 degrees a second", R"("cutSceneType": "rotateAround", "Speed": 3)", {10, 0, -10}, 0.25f, 4, {5, 0, -8.6603f}},
        {"none", R"("cutSceneType": "none", "Speed": 20)", {0, 0, 0}, 0.25f, 2, {0, 0, 0}},
        {"Animated leaves it to the animation", R"("cutSceneType": "Animated", "Speed": 20)", {0, 0, 0}, 0.25f, 2, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        char position[64];
        std::snprintf(position, sizeof position, "[%g, %g, %g]", c.start.x, c.start.y, c.start.z);
        // The case's fields are pasted in as raw JSON, so they must form a list without a trailing
        // comma. The Animator starts disabled so that the last check can tell who enabled it. Lead
        // is a child one unit ahead and moves with the camera: lerpBwd therefore always has 1 unit
        // to go and covers 0.5 a frame, 1.5 after three.
        g.load(std::string(R"({"objects": [{"name": "Target", "position": [10, 0, 0]},
          {"name": "Cam", "position": )") + position + R"(, "components": [
            {"type": "Animator", "enabled": false, "layers": [{"name": "Base", "states": ["Fly"]}]},
            {"type": "LevelStartCutscene", "Target": "Target", )" + c.cutscene + R"(}],
           "children": [{"name": "Lead", "position": [0, 0, 1]}]}]})");
        g.frames(c.frames, c.dt);
        SceneObject& cam = *g.find("Cam");
        expectNear(cam.position(), c.expected);
        // Only rotateAround may change the heading: 30 degrees a second over four frames of 0.25 s
        // gives 30 degrees. The offset (0, 0, -10) from the target becomes (-5, 0, -8.6603), hence
        // x = 5.
        const bool turns = std::string(c.cutscene).find("rotateAround") != std::string::npos;
        EXPECT_NEAR(cam.eulerAngles().y, turns ? 30 : 0, 1e-3);
        const bool animated = std::string(c.cutscene).find("Animated") != std::string::npos;
        EXPECT_EQ(cam.GetComponent<Animator>()->enabled(), animated);
    }
}

TEST(LevelStartCutscene, UsePlayerTargetTakesTheActivePlayerOrKeepsItsTarget) {
    for (bool playerThere : {true, false}) {
        SCOPED_TRACE(playerThere);
        TestGame g;
        // Mum and Target lie 10 units away on different axes, so one half step shows which was
        // followed: z = 5 for Mum, x = 5 for Target. An inactive Mum does not count as the player,
        // although she has the tag.
        g.load(std::string(R"({"objects": [{"name": "Target", "position": [10, 0, 0]},
          {"name": "Mum", "tag": "Player", "active": )") + (playerThere ? "true" : "false") + R"(, "position": [0, 0, 10]},
          {"name": "Cam", "components": [{"type": "LevelStartCutscene", "cutSceneType": "lerpFwd", "Speed": 20,
            "Target": "Target", "UsePlayerTarget": true}]}]})");
        g.frames(1, 0.25f);
        auto* cut = g.component<LevelStartCutscene>("Cam");
        // The choice is written back into the Target field itself, not only used for the motion.
        EXPECT_EQ(cut->Target.get(), g.find(playerThere ? "Mum" : "Target"));
        expectNear(g.find("Cam")->position(), playerThere ? Vec3{0, 0, 5} : Vec3{5, 0, 0});
    }
}

TEST(LevelStartCutscene, LerpBwdWithoutAChildSaysSoOncePerStart) {
    TestGame g;
    g.load(R"({"objects": [{"name": "Cam", "components": [{"type": "LevelStartCutscene", "cutSceneType": "lerpBwd"}]}]})");
    const std::string line = "error: LevelStartCutscene on Cam: lerpBwd needs a first child to travel toward";
    // Taking the log also empties it, so a second count sees only lines written since the first.
    auto count = [&] {
        auto log = g.takeLog();
        return std::count(log.begin(), log.end(), line);
    };
    // Ten frames with a single line show that the report belongs to the start and is not repeated
    // per frame.
    g.frames(10);
    EXPECT_EQ(count(), 1);
    auto* cut = g.component<LevelStartCutscene>("Cam");
    {
        Run::Scope scope(g.run());
        // Switching the component off and on makes a new start, which earns one more line.
        cut->setEnabled(false);
        cut->setEnabled(true);
    }
    g.frames(10);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(g.find("Cam")->position(), (Vec3{0, 0, 0}));
}

TEST(EventCamera, OrbitsByTheTimeScaledStepPerFrameAndLooksAtTheCentre) {
    TestGame g;
    g.load(R"({"objects": [{"name": "Kid", "position": [0, 0, 0]}, {"name": "Start", "position": [0, 1, -10]},
      {"name": "WithStart", "position": [50, 0, 0], "components": [
        {"type": "EventCamera", "StartPoint": "Start", "Target": "Kid", "Offset": [0, 1, 0], "RotateSpeed": 0.5}]},
      {"name": "OwnPose", "position": [0, 1, 10], "components": [
        {"type": "EventCamera", "Target": "Kid", "Offset": [0, 1, 0], "RotateSpeed": 0.5}]}]})");
    // Independent of the frame time: 60 frames turn 30 degrees whatever their length.
    g.frames(30, 1.0f / 60);
    // The second half uses frames twelve times as long. At RotateSpeed 0.5 the 60 frames still add
    // up to 30 degrees, which would fail if the step were multiplied by dt.
    g.frames(30, 0.2f);
    const float r = static_cast<float>(M_PI) / 6;
    // WithStart begins at Start, not at its own (50, 0, 0). The centre is Kid plus Offset, (0, 1,
    // 0), so the height stays 1 and the radius 10: it ends near (-5, 1, -8.66).
    expectNear(g.find("WithStart")->position(), {-10 * std::sin(r), 1, -10 * std::cos(r)});
    // Without a StartPoint the orbit begins where the camera stands, here on the opposite side,
    // and turns the same way.
    expectNear(g.find("OwnPose")->position(), {10 * std::sin(r), 1, 10 * std::cos(r)});
    for (const char* cam : {"WithStart", "OwnPose"}) {
        SceneObject& o = *g.find(cam);
        expectNear(o.forward(), (Vec3{0, 1, 0} - o.position()).normalized());
    }
    // Frozen play nearly stops the orbit.
    {
        Run::Scope scope(g.run());
        Time::setTimeScale(Time::kFrozenTimeScale);
    }
    Vec3 before = g.find("OwnPose")->position();
    g.frames(60);
    // At full speed 60 frames would move the camera about 5.2 units, so this tolerance leaves room
    // only for a tiny drift.
    expectNear(g.find("OwnPose")->position(), before, 1e-3f);
}
