// The occlusion picture hides a shape only when every point of it lies behind a box: never one
// that peeks past a box's edge, through a doorway, or stands in front; never behind a box the
// view would cut open (across the near plane, behind the eye); and, from the sun, under a roof.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/OcclusionBuffer.h"

namespace {
// From the origin down -z, 60 degrees high, 16:9.
glm::mat4 view() {
    // At 10 units from the eye this view reaches about 5.8 up and down and 10.3 to each side, so
    // the walls below fill only part of the picture.
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 500.0f) *
           glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
}

glm::mat4 box(glm::vec3 at, glm::vec3 size, float turnDegrees = 0) {
    // Read from the right: the unit cube is scaled, then turned about the vertical, then moved.
    // `size` therefore holds full edge lengths, and a width of 4 reaches 2 to each side.
    return glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(turnDegrees), glm::vec3(0, 1, 0)), size);
}

struct Sphere {
    glm::vec3 centre;
    float radius;
    bool hidden;
    const char* what;
};

void expectHides(const OcclusionBuffer& buffer, const std::vector<Sphere>& cases) {
    // A non-fatal check, so one wrong case doesn't keep the later ones from being tried.
    for (const Sphere& s : cases) EXPECT_EQ(buffer.hides(s.centre, s.radius), s.hidden) << s.what;
}
}  // namespace

TEST(OcclusionBuffer, AWallHidesOnlyWhatLiesWhollyBehindIt) {
    OcclusionBuffer b;
    b.begin(view(), 128, 72);
    b.addBox(box({0, 0, -10}, {4, 4, 0.2f}));
    // The wall's back is at z = -10.1. The sphere just behind it comes no nearer than -10.3, while
    // the one through the wall reaches forward to -9.5.
    expectHides(b, {{{0, 0, -15}, 0.5f, true, "behind the middle"},
                    {{0, 0, -10.8f}, 0.5f, true, "just behind"},
                    {{2.3f, 0, -15}, 0.5f, false, "peeking past the edge"},
                    {{0, 0, -5}, 0.5f, false, "in front"},
                    {{0, 0, -10}, 0.5f, false, "through the wall"},
                    {{0, 0, -20}, 5.0f, false, "wider than the wall's picture"},
                    {{0, 0, 10}, 0.5f, false, "behind the eye"}});
}

TEST(OcclusionBuffer, ADoorwayBetweenTwoWallsShowsWhatIsBeyondIt) {
    OcclusionBuffer b;
    b.begin(view(), 128, 72);
    // Each wall runs from 0.5 to 3 units off the middle, leaving a gap 1 unit wide. Seen from the
    // eye, it widens to about 1.5 units at z = -15, ample for a sphere 0.6 across.
    b.addBox(box({-1.75f, 0, -10}, {2.5f, 4, 0.2f}));
    b.addBox(box({1.75f, 0, -10}, {2.5f, 4, 0.2f}));
    expectHides(b, {{{0, 0, -15}, 0.3f, false, "beyond the doorway"},
                    {{-2.5f, 0, -15}, 0.3f, true, "behind the left wall"},
                    {{2.5f, 0, -15}, 0.3f, true, "behind the right wall"}});
}

TEST(OcclusionBuffer, ABoxSeenCornerOnHidesWhatIsBehindItsEdge) {
    OcclusionBuffer b;
    b.begin(view(), 128, 72);
    // Turned by 45 degrees, the box has its near edge at about z = -7.2 and its far edge at about
    // -12.8.
    b.addBox(box({0, 0, -10}, {4, 4, 4}, 45));
    expectHides(b, {{{0, 0, -16}, 0.3f, true, "behind the near edge"}, {{0, 0, -11}, 0.3f, false, "inside the box"}});
}

TEST(OcclusionBuffer, ABoxTheViewCutsOpenHidesNothing) {
    // The boxes span z from -10 to 10 and from -5 to 15, so the eye is inside both. The sphere at
    // -30 lies beyond their far faces and must still count as visible.
    for (const glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 5)}) {
        OcclusionBuffer b;
        b.begin(view(), 128, 72);
        b.addBox(box(at, {20, 20, 20}));
        EXPECT_FALSE(b.hides({0, 0, -30}, 0.5f)) << "a box about the eye at z " << at.z;
    }
}

TEST(OcclusionBuffer, FromTheSunARoofHidesWhatIsUnderIt) {
    OcclusionBuffer b;
    // The sun looks straight down, so the up vector has to be -z: with y it would be parallel to
    // the view direction and `lookAt` would have no sideways axis.
    b.begin(glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 100.0f) * glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, -1)),
            128, 128);
    b.addBox(box({0, 5, 0}, {8, 0.2f, 8}));
    // The roof reaches 4 units from the middle, and parallel rays don't widen its shadow, so a
    // sphere reaching to 3.8 + 0.5 = 4.3 sticks out.
    expectHides(b, {{{1, 1, 1}, 0.5f, true, "under the roof"},
                    {{3.8f, 1, 0}, 0.5f, false, "reaching past its eave"},
                    {{0, 6, 0}, 0.5f, false, "on the roof"}});
}

TEST(OcclusionBuffer, AnEmptyPictureHidesNothing) {
    OcclusionBuffer b;
    // Asked before any `begin`, and again below after a `begin` without boxes: both must answer
    // visible.
    EXPECT_FALSE(b.hides({0, 0, -10}, 1));
    b.begin(view(), 128, 72);
    EXPECT_FALSE(b.hides({0, 0, -10}, 1));
}
