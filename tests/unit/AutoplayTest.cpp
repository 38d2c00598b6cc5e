// The autoplay where it does not simply win: what it says when a level stops it, the saved
// progress a plan of levels starts from, and the way it takes over a town's roads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/autoplay/Autoplay.h"
#include "app/autoplay/AutoplayDriver.h"
#include "platform/run/Run.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

TEST(Autoplay, ALevelThatStopsItIsToldByWhatItWaitedFor) {
    struct Case {
        const char* what;
        const char* script;
        const char* told;
    };
    // A checkpoint walled in: no way there, found stuck against the wall; the same level with
    // a countdown fails instead, and the line says so.
    const Case cases[] = {
        {"no way to the checkpoint", "load AutoplayWalledIn\nautoplay 20\n",
         "expected the level won by the autoplay, got the level stopped after 20.0 s: waiting for a way to "
         "(5.00, 0.00, 3.00) (the player stands at "},
        {"the countdown runs out", "load AutoplayWalledIn\nset @LevelManager.isTimeTrial true\nautoplay 20\n",
         "expected the level won by the autoplay, got the level failed after 12.0 s: the level-failed popup showed "
         "(objective \"Reach\")\n"},
    };
    std::string dir = (fs::temp_directory_path() / "busyday-autoplay-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = dir + "/case.play";
        std::ofstream(script) << c.script;
        ChildResult r = runChild({BUSYDAY_TEST_RUNNER, "--headless", "--scenes", BUSYDAY_TEST_SCENES, "--play", script}, dir);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.out.find(c.told), std::string::npos) << r.out;
    }
    fs::remove_all(dir);
}

TEST(Autoplay, APlanOpensTheLevelsThatWinningTheOnesBeforeDoesNot) {
    struct Case {
        std::vector<int> levels;
        int open;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1},  // a fresh game: each win opens the next
        {{5, 7}, 7},
        {{5, 6}, 5},
        {{3}, 3},
        {{7, 2}, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(Autoplay::openLevelFor(c.levels), c.open) << c.levels.size();
}

TEST(Autoplay, TheRouteJoinsTheNearestRoadAndTakesTheShorterWayOverSharedPoints) {
    // A square of roads: A-B-C along one, C-D-A along the other, meeting at A and C.
    TestGame g;
    g.load(R"({"objects": [
      {"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [100, 0, 0]},
      {"name": "C", "position": [100, 0, 10]}, {"name": "D", "position": [0, 0, 10]},
      {"name": "One", "components": [{"type": "AutoplayRoute", "points": ["A", "B", "C"]}]},
      {"name": "Two", "components": [{"type": "AutoplayRoute", "points": ["C", "D", "A"]}]}]})");
    Run::Scope scope(g.run());
    AutoplayScreen screen(g.run());
    // From beside A to beside D: over the short side A-D, not round by B and C.
    std::vector<Vec3> route = AutoplayDriver::routeOver(screen, {-2, 0, 1}, {-3, 0, 9});
    ASSERT_EQ(route.size(), 4u);
    // Joins the road A-D at a slant: from where it is nearest, (0, 0, 1), on by twice the way across.
    EXPECT_EQ(toText(route[1]), toText(Vec3{0, 0, 5}));
    EXPECT_EQ(toText(route[2]), toText(Vec3{0, 0, 9}));  // and leaves it nearest the goal
    // From beside the road B-C to beside C-D: up to C and along C-D, not back by B, A and D.
    route = AutoplayDriver::routeOver(screen, {99, 0, 2}, {1, 0, 12});
    ASSERT_EQ(route.size(), 5u);
    EXPECT_EQ(toText(route[2]), toText(Vec3{100, 0, 10}));
    EXPECT_EQ(toText(route.back()), toText(Vec3{1, 0, 12}));
}
