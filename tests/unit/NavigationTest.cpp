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
