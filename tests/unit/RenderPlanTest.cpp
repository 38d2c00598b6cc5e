// What each pass of a frame draws: shapes outside the view or the light's box left out, but
// never one that reaches into it; opaque shapes nearest first, layered planes top layer first;
// round shapes coarser as they shrink on screen; shadows only from opaque casters a texel wide;
// see-through shapes farthest first.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/HandOver.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderPlan.h"

namespace {
using Shape = Visual::Shape;

DrawItem item(Shape kind, Vec3 at, Vec3 size, float alpha = 1) {
    DrawItem it;
    it.shape = kind;
    it.position = at;
    it.size = size;
    it.color = {1, 1, 1, alpha};
    return it;
}

// From the origin down -z, 60 degrees high, 720 pixels high.
RenderPlan::View camera() {
    RenderPlan::View v;
    v.clip = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f) *
             glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
    v.pixelsPerMetre = 720 / (2 * std::tan(glm::radians(30.0f)));
    return v;
}

// A light box 20 m across around the origin, looking straight down, 1024 texels.
RenderPlan::View light() {
    RenderPlan::View v;
    v.clip = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 100.0f) *
             glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, -1));
    v.pixelsPerMetre = 1024 / 20.0f;
    v.orthographic = true;
    return v;
}

float xOf(const RenderPlan::Instance& i) { return i.model[12]; }

// The list's shapes placed, its passes empty.
RenderPlan prepared(const DrawList& list) {
    RenderPlan plan;
    plan.prepare(list);
    plan.clearPasses();
    return plan;
}

// The x of each shape a pass draws, in drawing order: the tests place shapes apart in x to tell them.
std::vector<float> xsOf(const RenderPlan& plan, const std::vector<RenderPlan::Run>& runs) {
    std::vector<float> xs;
    for (const auto& r : runs)
        for (size_t k = r.first; k < r.first + r.count; ++k) xs.push_back(xOf(plan.instances()[k]));
    return xs;
}

size_t drawn(const std::vector<RenderPlan::Run>& runs) {
    size_t n = 0;
    for (const auto& r : runs) n += r.count;
    return n;
}

TEST(RenderPlan, TheViewDrawsWhatReachesIntoItAndNothingElse) {
    DrawList list;
    list.items = {item(Shape::Box, {0, 0, -10}, {1, 1, 1}),         // ahead
                  item(Shape::Box, {0, 0, 10}, {1, 1, 1}),          // behind
                  item(Shape::Box, {60, 0, -10}, {1, 1, 1}),        // far off to the side
                  item(Shape::Box, {30, 0, -10}, {40, 1, 1}),       // centre outside, one end in view
                  item(Shape::Plane, {0, -2, 20}, {60, 1, 60}),     // ground mostly behind, under the view
                  item(Shape::Sphere, {0, 0, -5}, {1, 1, 1}, 0.0f)};  // invisible
    RenderPlan plan = prepared(list);
    plan.planView(camera());
    ASSERT_EQ(drawn(plan.opaque()), 3u);
    const std::vector<float> xs = xsOf(plan, plan.opaque());
    EXPECT_NE(std::find(xs.begin(), xs.end(), 30.0f), xs.end());
    EXPECT_EQ(std::find(xs.begin(), xs.end(), 60.0f), xs.end());
}

TEST(RenderPlan, SeeThroughShapesInViewGoFarthestFirst) {
    DrawList list;
    list.items = {item(Shape::Sphere, {1, 0, -5}, {1, 1, 1}, 0.5f), item(Shape::Sphere, {2, 0, -20}, {1, 1, 1}, 0.5f),
                  item(Shape::Box, {3, 0, -12}, {1, 1, 1}, 0.5f), item(Shape::Sphere, {4, 0, 9}, {1, 1, 1}, 0.5f)};
    RenderPlan plan = prepared(list);
    plan.planView(camera());
    ASSERT_EQ(drawn(plan.seeThrough()), 3u);
    EXPECT_TRUE(plan.opaque().empty());
    EXPECT_EQ(xsOf(plan, plan.seeThrough()), (std::vector<float>{2, 3, 1}));
}

// The order is what lets the depth test spare pixels: a wide ground's bound reaches nearer than
// anything standing on it or lying on it, which must still be drawn first.
TEST(RenderPlan, OpaqueShapesGoNearestFirstAndWhatLiesFlatLastTopLayerFirst) {
    DrawList list;
    list.items = {item(Shape::Box, {1, 0, -15}, {1, 1, 1}),           item(Shape::Box, {2, 0, -5}, {1, 1, 1}),
                  item(Shape::Box, {3, -2.05f, -30}, {400, 0.1f, 400}),  // the ground
                  item(Shape::Box, {4, -1.98f, -20}, {6, 0.04f, 40}),    // a road on it
                  item(Shape::Box, {5, -1.955f, -20}, {0.2f, 0.01f, 40}),  // the road's line
                  item(Shape::Box, {6, 0, -25}, {6, 4, 0.2f})};           // a wall: thin, but standing
    RenderPlan plan = prepared(list);
    plan.planView(camera());
    EXPECT_EQ(xsOf(plan, plan.opaque()), (std::vector<float>{2, 1, 6, 5, 4, 3}));
}

TEST(RenderPlan, RoundShapesTakeTheDetailTheirSizeOnScreenNeeds) {
    struct Case {
        Shape kind;
        float distance, diameter;
        int detail;
    } cases[] = {
        {Shape::Sphere, 3, 0.5f, 0},    {Shape::Sphere, 10, 0.5f, 1},    {Shape::Sphere, 200, 0.5f, 2},
        {Shape::Capsule, 2, 0.3f, 0},   {Shape::Cylinder, 80, 0.3f, 2},  {Shape::Box, 200, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        DrawList list;
        list.items = {item(c.kind, {0, 0, -c.distance}, {c.diameter, c.diameter, c.diameter})};
        RenderPlan plan = prepared(list);
        plan.planView(camera());
        ASSERT_EQ(plan.opaque().size(), 1u);
        EXPECT_EQ(plan.opaque()[0].mesh, RenderPlan::meshOf(c.kind, c.detail));
    }
}

TEST(RenderPlan, ShadowsComeFromOpaqueCastersInTheLightsBoxAtLeastATexelWideThatCastShadows) {
    DrawList list;
    list.items = {item(Shape::Box, {0, 0, 0}, {1, 1, 1}),              // casts
                  item(Shape::Sphere, {1, 0, 0}, {0.01f, 0.01f, 0.01f}),  // narrower than a texel
                  item(Shape::Box, {2, 0, 0}, {1, 1, 1}, 0.5f),         // see-through
                  item(Shape::Box, {30, 0, 0}, {1, 1, 1}),              // outside the box
                  item(Shape::Sphere, {-3, 0, 0}, {2, 2, 2}),           // casts
                  item(Shape::Sphere, {0.5f, 0, -1}, {0.05f, 0.05f, 0.05f}),  // casts: near the eye
                  item(Shape::Sphere, {8, 0, -8}, {0.05f, 0.05f, 0.05f}),     // the same, a speck on screen
                  item(Shape::Box, {4, -0.5f, 0}, {20, 0.1f, 20})};     // the ground: casts no shadow
    list.items.back().castsShadow = false;
    RenderPlan plan = prepared(list);
    plan.planShadow(light(), camera());
    // By mesh: the box, the fine sphere, the coarse one.
    EXPECT_EQ(xsOf(plan, plan.shadow()), (std::vector<float>{0, -3, 0.5f}));
    // The view after the shadow in one buffer: its runs start past the shadow's.
    plan.planView(camera());
    for (const auto& r : plan.opaque()) EXPECT_GE(r.first, 3u);
}

// A run is drawn by the textured or the plain shader, so one that mixed them would show a
// textured shape plain or sample a texture for a plain one.
TEST(RenderPlan, RunsNeverMixTexturedAndPlainShapes) {
    DrawList list;
    for (int i = 0; i < 6; ++i) {
        list.items.push_back(item(Shape::Box, {static_cast<float>(i), 0, -10.0f - static_cast<float>(i)}, {1, 1, 1}, i < 3 ? 1 : 0.5f));
        if (i % 2) list.items.back().texture = Texture::named("wood");
    }
    RenderPlan plan = prepared(list);
    plan.planView(camera());
    ASSERT_EQ(drawn(plan.opaque()) + drawn(plan.seeThrough()), 6u);
    for (const auto* runs : {&plan.opaque(), &plan.seeThrough()})
        for (const RenderPlan::Run& r : *runs)
            for (size_t k = r.first; k < r.first + r.count; ++k)
                EXPECT_EQ(plan.instances()[k].texture >= 0, r.textured) << "instance " << k;
    EXPECT_EQ(plan.opaque().size(), 2u);  // the plain boxes and the textured one, each one run
}

TEST(RenderPlan, WhatLiesInsideAClosedRoomIsLeftOutOfTheViewAndItsWallsAreDrawn) {
    DrawList list;
    list.items = {item(Shape::Box, {0, 0, -8}, {6, 4, 0.2f}), item(Shape::Box, {0, 0, -14}, {6, 4, 0.2f}),
                  item(Shape::Box, {-3, 0, -11}, {0.2f, 4, 6}), item(Shape::Box, {3, 0, -11}, {0.2f, 4, 6}),
                  item(Shape::Sphere, {0.5f, 0, -11}, {1, 1, 1}), item(Shape::Sphere, {0.5f, 0, -11}, {1, 1, 1}, 0.5f)};
    for (bool cullHidden : {true, false}) {
        RenderPlan plan = prepared(list);
        plan.setCullHidden(cullHidden);
        plan.planView(camera());
        const std::vector<float> opaque = xsOf(plan, plan.opaque()), seeThrough = xsOf(plan, plan.seeThrough());
        EXPECT_EQ(std::count(opaque.begin(), opaque.end(), 0.5f), cullHidden ? 0 : 1);
        EXPECT_EQ(seeThrough.size(), cullHidden ? 0u : 1u);
        EXPECT_EQ(opaque.size(), cullHidden ? 4u : 5u) << "the walls are drawn";
    }
}

TEST(PrimitiveMesh, CoarserLevelsHaveFewerTrianglesAndTheSameExtent) {
    for (Shape s : {Shape::Sphere, Shape::Capsule, Shape::Cylinder}) {
        SCOPED_TRACE(static_cast<int>(s));
        size_t before = SIZE_MAX;
        for (int d = 0; d < kMeshDetails; ++d) {
            MeshData m = primitiveMesh(s, d);
            EXPECT_LT(m.indices.size(), before);
            before = m.indices.size();
            float top = -1, right = -1;
            for (const MeshVertex& v : m.vertices) {
                top = std::max(top, v.position[1]);
                right = std::max(right, v.position[0]);
            }
            EXPECT_NEAR(top, 0.5f, 1e-4f);
            EXPECT_NEAR(right, 0.5f, 1e-4f);
        }
    }
    EXPECT_EQ(primitiveMesh(Shape::Box, 2).indices.size(), primitiveMesh(Shape::Box, 0).indices.size());
}
}  // namespace

TEST(HandOver, TheSoftwareRasterisersThreadsChooseTheBatchesAndAGpuTakesPassesWhole) {
    struct Case {
        const char* renderer;
        int threads;
        bool batchedMap;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 4, true}, Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 15, true},
                          Case{"llvmpipe (LLVM 15.0.6, 256 bits)", 0, false}, Case{"AMD Radeon RX 6600", 8, false},
                          Case{"", 8, false}}) {
        const HandOver h = HandOver::chosenFor(c.renderer, c.threads);
        EXPECT_EQ(h.shadowTriangles > 0, c.batchedMap) << c.renderer << " on " << c.threads;
        EXPECT_EQ(h.litTriangles, 0u) << "the view's pass goes whole";
    }
}
