// Reduced motion: the camera behind the player cuts round where it would swing, the success
// camera holds its place, and a screen fade lasts a quarter second at most; without the setting both keep their own pace.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/kits/SquaredFader.h"
#include "platform/view/ThirdPersonCamera.h"
#include "tests/support/TestGame.h"

namespace {
// Changes the one flag and keeps the other settings; called before the scene loads, so the camera
// or fader starts with it.
void setReducedMotion(TestGame& g, bool on) {
    Run::Scope scope(g.run());
    PlayerSettings s = Preferences::Get();
    s.reading.reducedMotion = on;
    Preferences::Set(s);
}
}  // namespace

TEST(ReducedMotion, TheCameraCutsRoundInsteadOfSwinging) {
    for (const bool on : {false, true}) {
        TestGame g;
        setReducedMotion(g, on);
        g.load(R"({"objects": [{"name": "Her"}, {"name": "Cam", "components": [{"type": "ThirdPersonCamera", "target": "Her"}]}]})");
        g.frames(2);
        ThirdPersonCamera& cam = *g.component<ThirdPersonCamera>("Cam");
        EXPECT_NEAR(cam.heading, 0, 1e-3);
        {
            Run::Scope scope(g.run());
            // A quarter turn in a single step, large enough to tell a cut from a swing.
            g.find("Her")->setRotation(Quat::euler({0, 90, 0}));
        }
        g.frames(1);
        // The swing covers one frame's share of a second at 60 frames a second; with reduced
        // motion the same frame has to bring the whole 90 degrees.
        const float swing = cam.followSpeed / 60.0f;
        EXPECT_NEAR(cam.heading, on ? 90 : swing, 0.5f) << (on ? "reduced motion" : "full motion");
    }
}

TEST(ReducedMotion, TheSuccessCameraHoldsItsPlaceInsteadOfOrbiting) {
    for (const bool on : {false, true}) {
        TestGame g;
        setReducedMotion(g, on);
        g.load(R"({"objects": [{"name": "Kid"}, {"name": "Cam", "position": [0, 1, 10], "components": [
            {"type": "EventCamera", "Target": "Kid", "Offset": [0, 1, 0], "RotateSpeed": 0.5}]}]})");
        g.frames(30);
        const Vec3 at = g.find("Cam")->position();
        // Comparing with the setting checks both ways: x stays at 0 when the camera holds, and has
        // to leave it when it orbits.
        EXPECT_EQ(std::abs(at.x) < 1e-3f, on) << "x " << at.x;
        // The expected angle is 15 degrees, half a degree for each of the 30 frames, which brings
        // z from 10 to about 9.66.
        EXPECT_NEAR(at.z, on ? 10 : 10 * std::cos(static_cast<float>(M_PI) / 12), 1e-2);
    }
}

TEST(ReducedMotion, AFadeIsShort) {
    for (const bool on : {false, true}) {
        TestGame g;
        setReducedMotion(g, on);
        g.load(R"({"objects": [{"name": "Fader", "components": [{"type": "SquaredFader"}]}]})");
        g.frames(1);
        SquaredFader& f = *g.component<SquaredFader>("Fader");
        {
            Run::Scope scope(g.run());
            // A full second is asked for, so the 0.3 s run below lies past the quarter second cap
            // but well short of the fade's own end.
            f.FadeIn(1);
        }
        g.frames(18);  // 0.3 s
        if (on) EXPECT_FLOAT_EQ(f.alpha, 1) << "over after a quarter second";
        else EXPECT_LT(f.alpha, 0.5f) << "a second's fade is under way";
    }
}
