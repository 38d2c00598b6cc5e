// The navigation layer on small meshes: paths around obstacles, destinations that cannot be
// reached or lie off the mesh, agents passing each other, what counts as floor or obstacle,
// and what bad navigation data says.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "tests/support/TestGame.h"

using Lines = std::vector<std::string>;

namespace {
// A 20 x 20 floor with whatever else the test puts on it.
std::string yard(const std::string& more) {
    return R"({"objects": [
      {"name": "Floor", "position": [0, -0.1, 0], "shape": {"kind": "box", "size": [20, 0.2, 20]}})" +
           more + "]}";
}

std::string walker(const std::string& name, Vec3 at, const std::string& fields = "") {
    return R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
           std::to_string(at.z) + R"(], "components": [{"type": "NavMeshAgent", "radius": 0.3)" + fields + "}]}";
}

std::string box(const std::string& name, Vec3 at, Vec3 size, const std::string& extra = "") {
    auto v = [](Vec3 p) {
        return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + "]";
    };
    return R"(, {"name": ")" + name + R"(", "position": )" + v(at) + R"(, "shape": {"kind": "box", "size": )" + v(size) +
           "}" + extra + "}";
}

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct Nav {
    TestGame g;
    NavMeshAgent* agent(const std::string& path) { return g.component<NavMeshAgent>(path); }
    bool aim(const std::string& path, Vec3 to) {
        Run::Scope s(g.run());
        return agent(path)->SetDestination(to);
    }
    Vec3 at(const std::string& path) { return g.find(path)->position(); }
};
}  // namespace

TEST(Navigation, APathGoesAroundAWallAndArrives) {
    Nav n;
    n.g.load(yard(box("Wall", {0, 1, -1}, {0.4f, 2, 14}) + walker("Kid", {-5, 0, 0})));
    n.g.frames(1);
    ASSERT_TRUE(n.aim("Kid", {5, 0, 0}));
    EXPECT_TRUE(n.agent("Kid")->pathPending());
    n.g.frames(1);
    EXPECT_FALSE(n.agent("Kid")->pathPending());
    // Round the end of the wall at z = 6: well over the 10 units straight across.
    EXPECT_GT(n.agent("Kid")->remainingDistance(), 15);
    for (int i = 0; i < 600; ++i) {
        n.g.frames(1);
        const Vec3 p = n.at("Kid");
        ASSERT_FALSE(std::fabs(p.x) < 0.2f + 0.25f && p.z < 6) << "in the wall at " << toText(p) << " after " << i;
    }
    EXPECT_LT(flatDistance(n.at("Kid"), {5, 0, 0}), 0.1f);
    EXPECT_LT(n.agent("Kid")->remainingDistance(), 0.1f);
    EXPECT_LT(n.agent("Kid")->velocity().length(), 0.1f);
    EXPECT_EQ(n.g.takeLog(), Lines{});
}

TEST(Navigation, AnUnreachableGoalStopsTheAgentAtTheNearestPoint) {
    Nav n;
    // A closed pen around (6, 0, 0); its inside is floor too, but cut off.
    n.g.load(yard(box("PenN", {6, 1, 2}, {4.4f, 2, 0.4f}) + box("PenS", {6, 1, -2}, {4.4f, 2, 0.4f}) +
                  box("PenE", {8, 1, 0}, {0.4f, 2, 4.4f}) + box("PenW", {4, 1, 0}, {0.4f, 2, 4.4f}) +
                  walker("Kid", {-5, 0, 0})));
    n.g.frames(1);
    ASSERT_TRUE(n.aim("Kid", {6, 0, 0}));
    float closest = 1e9f;
    for (int i = 0; i < 600; ++i) {
        n.g.frames(1);
        closest = std::min(closest, n.agent("Kid")->remainingDistance());
    }
    // It waits outside the pen, as near as it gets (2.5 from the goal past a wall and its own
    // radius), and never reads as arrived.
    const float gap = flatDistance(n.at("Kid"), {6, 0, 0});
    EXPECT_NEAR(gap, 2.5f, 0.25f);
    EXPECT_GT(closest, 0.5f);
    EXPECT_NEAR(n.agent("Kid")->remainingDistance(), gap, 0.1f);
    EXPECT_LT(n.agent("Kid")->velocity().length(), 0.1f);
    EXPECT_FALSE(n.agent("Kid")->pathPending());
}

TEST(Navigation, DestinationsOffTheMeshAreSnappedOrRefused) {
    Nav n;
    n.g.load(yard(box("Table", {3, 0.4f, 0}, {2, 0.8f, 6}) + walker("Kid", {-5, 0, 0})));
    n.g.frames(1);
    struct Case {
        Vec3 asked, snapped;
    } cases[] = {
        {{0, 1.5f, 0}, {0, 0, 0}},            // above the floor: down onto it
        {{11, 0, 3}, {10 - 0.3f, 0, 3}},      // past the edge: in from it by the agent's radius
        {{3, 0.8f, 0}, {3 - 1 - 0.3f, 0, 0}},  // on the table: its top is no floor, beside it is
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(n.aim("Kid", c.asked)) << toText(c.asked);
        const Vec3 d = n.agent("Kid")->destination();
        EXPECT_LT(flatDistance(d, c.snapped), 0.25f) << toText(c.asked) << " went to " << toText(d);
        EXPECT_NEAR(d.y, 0, 0.1f) << toText(c.asked);
    }
    // Far from any floor: refused, and the agent keeps its aim.
    const Vec3 kept = n.agent("Kid")->destination();
    EXPECT_FALSE(n.aim("Kid", {40, 0, 0}));
    EXPECT_EQ(n.agent("Kid")->destination(), kept);
    n.g.frames(400);
    EXPECT_LT(flatDistance(n.at("Kid"), kept), 0.05f);
}

TEST(Navigation, TwoAgentsPassEachOtherWithoutOverlapping) {
    Nav n;
    // A corridor 3 units wide; they start face to face on its middle line.
    n.g.load(yard(box("North", {0, 1, 1.7f}, {20, 2, 0.4f}) + box("South", {0, 1, -1.7f}, {20, 2, 0.4f}) +
                  walker("A", {-6, 0, 0}) + walker("B", {6, 0, 0})));
    n.g.frames(1);
    ASSERT_TRUE(n.aim("A", {6, 0, 0}));
    ASSERT_TRUE(n.aim("B", {-6, 0, 0}));
    float closest = 1e9f;
    for (int i = 0; i < 900; ++i) {
        n.g.frames(1);
        closest = std::min(closest, flatDistance(n.at("A"), n.at("B")));
    }
    // Radius to radius, less the hair the crowd's push-apart leaves.
    EXPECT_GE(closest, 0.3f + 0.3f - 0.02f);
    EXPECT_LT(flatDistance(n.at("A"), {6, 0, 0}), 0.2f);
    EXPECT_LT(flatDistance(n.at("B"), {-6, 0, 0}), 0.2f);
}

TEST(Navigation, AnAgentWithoutADestinationStandsAndReadsZero) {
    Nav n;
    n.g.load(yard(walker("Kid", {2, 0, 3})));
    n.g.frames(30);
    NavMeshAgent* a = n.agent("Kid");
    EXPECT_EQ(a->remainingDistance(), 0);
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->velocity(), Vec3{});
    EXPECT_LT(flatDistance(n.at("Kid"), {2, 0, 3}), 1e-4f);
}

TEST(Navigation, WhatCountsAsFloorAndWhatBlocks) {
    // Each case puts something across the way from (-4, 0, 0) to (4, 0, 0) on a 1 m thick ground
    // (a floor by being ten times wider than tall) and reads the path's length: 8 when nothing
    // blocks, longer round a block (by a half metre round the drum).
    struct Case {
        const char* what;
        std::string across;
        bool blocks;
    } cases[] = {
        {"a box", box("Crate", {0, 0.5f, 0}, {1, 1, 6}), true},
        {"a cylinder", R"(, {"name": "Drum", "position": [0, 0.5, 0], "shape": {"kind": "cylinder", "size": [3, 1, 3]}})", true},
        {"a solid collider", R"(, {"name": "Post", "components": [{"type": "BoxCollider", "size": [1, 2, 6]}]})", true},
        {"a flat box marked an obstacle",
         box("Rug", {0, 0.05f, 0}, {1, 0.1f, 6}, R"(, "components": [{"type": "NavMeshArea", "area": "Obstacle"}])"), true},
        {"a flat box", box("Mat", {0, 0.05f, 0}, {1, 0.1f, 6}), false},
        {"a trigger volume", R"(, {"name": "Zone", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [1, 2, 6]}]})", false},
        {"a moving body", box("Cart", {0, 0.5f, 0}, {1, 1, 6}, R"(, "components": [{"type": "Rigidbody", "bodyType": "Kinematic"}])"), false},
        {"an animated prop", box("Door", {0, 1, 0}, {1, 2, 6}, R"(, "components": [{"type": "Animator"}])"), false},
        {"a wall marked ignored, with what it holds",
         box("Screen", {0, 1, 0}, {1, 2, 6}, R"(, "components": [{"type": "NavMeshArea", "area": "Ignored"}], "children": [{"name": "Post", "shape": {"kind": "box", "size": [1, 2, 6]}}])"), false},
        {"an inactive box", box("Gone", {0, 0.5f, 0}, {1, 1, 6}, R"(, "active": false)"), false},
    };
    for (const Case& c : cases) {
        Nav n;
        n.g.load(R"({"objects": [{"name": "Ground", "position": [0, -0.5, 0], "shape": {"kind": "box", "size": [20, 1, 20]}})" +
                 c.across + walker("Kid", {-4, 0, 0}) + "]}");
        n.g.frames(1);
        ASSERT_TRUE(n.aim("Kid", {4, 0, 0})) << c.what;
        n.g.frames(1);
        const float length = n.agent("Kid")->remainingDistance();
        if (c.blocks)
            EXPECT_GT(length, 8.5f) << c.what;
        else
            EXPECT_NEAR(length, 8, 0.05f) << c.what;
        EXPECT_EQ(n.g.takeLog(), Lines{}) << c.what;
    }
}

TEST(Navigation, AMarkedOrPlaneFloorIsWalkedOn) {
    Nav n;
    // A stage 1 m up, marked walkable, beside a plane; a step between them is too high to climb.
    n.g.load(R"({"objects": [
      {"name": "Lawn", "shape": {"kind": "plane", "size": [20, 0, 20]}},
      {"name": "Stage", "position": [5, 0.5, 0], "shape": {"kind": "box", "size": [6, 1, 6]},
       "components": [{"type": "NavMeshArea"}]})" +
             walker("Kid", {-5, 0, 0}) + "]}");
    n.g.frames(1);
    Run::Scope s(n.g.run());
    Vec3 on;
    ASSERT_TRUE(n.g.game().navigation().nearestPoint({5, 1.2f, 0}, on));
    EXPECT_NEAR(on.y, 1, 0.1f);
    ASSERT_TRUE(n.g.game().navigation().nearestPoint({-5, 0.3f, 4}, on));
    EXPECT_NEAR(on.y, 0, 0.1f);
    // Up there is no way: the kid gets as near as the lawn goes.
    ASSERT_TRUE(n.agent("Kid")->SetDestination({5, 1, 0}));
    n.g.frames(300);
    EXPECT_NEAR(n.at("Kid").y, 0, 0.1f);
    EXPECT_GT(n.agent("Kid")->remainingDistance(), 1.5f);
}

TEST(Navigation, AgentsStopShortByTheirStoppingDistanceAndFollowWhereCodePutsThem) {
    Nav n;
    n.g.load(yard(walker("Kid", {-5, 0, 0}, R"(, "stoppingDistance": 2)") + walker("Runner", {-5, 0, 6})));
    n.g.frames(1);
    ASSERT_TRUE(n.aim("Kid", {5, 0, 0}));
    ASSERT_TRUE(n.aim("Runner", {5, 0, 6}));
    n.g.frames(120);
    // Put back by code halfway: the runner goes on from there.
    {
        Run::Scope s(n.g.run());
        n.g.find("Runner")->setPosition({-8, 0, 6});
    }
    n.g.frames(1);
    EXPECT_LT(flatDistance(n.at("Runner"), {-8, 0, 6}), 0.1f);
    n.g.frames(400);
    const float left = flatDistance(n.at("Kid"), {5, 0, 0});
    EXPECT_GT(left, 1.8f);
    EXPECT_LT(left, 2.05f);
    EXPECT_LT(n.agent("Kid")->velocity().length(), 0.05f);
    EXPECT_LT(flatDistance(n.at("Runner"), {5, 0, 6}), 0.05f);
}

TEST(Navigation, BadNavigationDataSaysSo) {
    Nav n;
    // No floor at all: one line for the scene, the agents stand.
    n.g.load(R"({"objects": [{"name": "Pillar", "shape": {"kind": "box", "size": [1, 3, 1]}})" + walker("Kid", {3, 0, 0}) +
             walker("Twin", {-3, 0, 0}) + "]}");
    n.g.frames(2);
    EXPECT_FALSE(n.aim("Kid", {0, 0, 3}));
    EXPECT_EQ(n.g.takeLog(), (Lines{"error: navigation: scene Test has no mesh for its agents: no floor to walk on"}));
    // A floor too wide to build: one line.
    n.g.load(R"({"objects": [{"name": "Plain", "shape": {"kind": "plane", "size": [20000, 0, 20000]}})" +
             walker("Kid", {0, 0, 0}) + "]}");
    n.g.frames(1);
    EXPECT_EQ(n.g.takeLog(), (Lines{"error: navigation: scene Test has no mesh for its agents: the scene spreads too far "
                                    "(more than 16384 tiles of 256 cells)"}));
    // An agent far from the floor: one line, and no walking until it is put near one.
    n.g.load(yard(walker("Lost", {0, 9, 0})));
    n.g.frames(1);
    EXPECT_FALSE(n.aim("Lost", {3, 0, 0}));
    n.g.frames(1);
    EXPECT_EQ(n.g.takeLog(), (Lines{"error: NavMeshAgent on Lost: no navigation mesh near (0.00, 9.00, 0.00)"}));
    {
        Run::Scope s(n.g.run());
        n.g.find("Lost")->setPosition({0, 0, 0});
    }
    EXPECT_TRUE(n.aim("Lost", {3, 0, 0}));
    n.g.frames(200);
    EXPECT_LT(flatDistance(n.at("Lost"), {3, 0, 0}), 0.05f);
    EXPECT_EQ(n.g.takeLog(), Lines{});
}
