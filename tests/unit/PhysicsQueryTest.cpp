// Ray casts, and the character mover that sweeps its collider through the world.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "tests/support/PhysicsSteps.h"
#include "tests/support/TestGame.h"

namespace {
// Along +z from the origin at height 0.5: a fog volume, a crate, a hidden box, a wall.
const char* kRange = R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
  {"name": "Fog", "position": [0, 0.5, 2.5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]},
  {"name": "Crate", "position": [0, 0.5, 5], "components": [{"type": "BoxCollider"}]},
  {"name": "Hidden", "active": false, "position": [0, 0.5, 8], "components": [{"type": "BoxCollider"}]},
  {"name": "Wall", "position": [0, 0.5, 9], "components": [{"type": "BoxCollider", "size": [4, 2, 0.2]}]},
  {"name": "Post", "position": [0, 0.5, -5], "components": [{"type": "SphereCollider"}]}]})";
}  // namespace

TEST(PhysicsQuery, RaysHitTheNearestColliderInReach) {
    TestGame g;
    g.load(kRange);
    physicsSteps(g, 2);
    struct Case {
        const char* what;
        Vec3 origin, direction;
        float length;
        bool triggers;
        const char* hit;  // null: nothing
        float distance;
        Vec3 normal;
    };
    const Case cases[] = {
        {"through the fog to the crate", {0, 0.5f, 0}, {0, 0, 1}, 10, false, "Crate", 4.5f, {0, 0, -1}},
        {"the fog when asked for", {0, 0.5f, 0}, {0, 0, 1}, 10, true, "Fog", 1.5f, {0, 0, -1}},
        {"the direction's length does not matter", {0, 0.5f, 0}, {0, 0, 7}, 10, false, "Crate", 4.5f, {0, 0, -1}},
        {"short of the crate", {0, 0.5f, 0}, {0, 0, 1}, 4, false, nullptr, 0, {}},
        {"out of the crate it starts in, past the hidden box", {0, 0.5f, 5}, {0, 0, 1}, 10, false, "Wall", 3.9f, {0, 0, -1}},
        {"out of the post it starts in", {0, 0.5f, -5}, {0, 0, 1}, 20, false, "Crate", 9.5f, {0, 0, -1}},
        {"down onto the ground", {3, 2, 0}, {0, -1, 0}, 5, false, "Ground", 2, {0, 1, 0}},
        {"backwards to the post", {0, 0.5f, 0}, {0, 0, -1}, 10, false, "Post", 4.5f, {0, 0, 1}},
        {"no direction", {0, 0.5f, 0}, {0, 0, 0}, 10, false, nullptr, 0, {}},
        {"no length", {0, 0.5f, 0}, {0, 0, 1}, 0, false, nullptr, 0, {}},
    };
    Run::Scope s(g.run());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, c.length, hit, c.triggers);
        ASSERT_EQ(got, c.hit != nullptr);
        if (!c.hit) {
            EXPECT_FALSE(hit.collider);
            continue;
        }
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        EXPECT_NEAR(distance(hit.point, c.origin + c.direction.normalized() * c.distance), 0, 1e-3);
        EXPECT_NEAR(distance(hit.normal, c.normal), 0, 1e-3);
    }
}

TEST(PhysicsQuery, RaysSeeWhatCodeDidSinceTheLastStep) {
    TestGame g;
    g.load(kRange);
    physicsSteps(g, 2);
    Run::Scope s(g.run());
    RaycastHit hit;
    // Moved into the ray between steps: hit where it is now.
    g.find("Post")->setPosition({0, 0.5f, 1});
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider->name(), "Post");
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3);
    // Switched off: at once out of reach; the hit keeps no dangling collider once it is removed.
    g.find("Post")->SetActive(false);
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider->name(), "Crate");
    Remove(g.find("Crate"));
    g.run().endFrame();
    EXPECT_FALSE(hit.collider);
    ASSERT_TRUE(Physics::Raycast({0, 0.5f, 0}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(hit.collider->name(), "Wall");
}

TEST(PhysicsQuery, TheMoverWalksFromTheStickAndSlidesAlongWhatStopsIt) {
    TestGame g;
    // The camera is turned a quarter to the right: forward on the stick is +x in the world.
    g.load(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
      {"name": "Wall", "position": [3, 1, 0], "components": [{"type": "BoxCollider", "size": [0.2, 2, 20]}]},
      {"name": "Controls", "components": [{"type": "MovementStick"}]},
      {"name": "Camera", "rotation": [0, 90, 0]},
      {"name": "Walker", "components": [
        {"type": "Rigidbody", "bodyType": "Kinematic"},
        {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "CharacterMover", "speed": 5, "relativeTo": "Camera"}]}]})");
    physicsSteps(g, 2);
    g.run().input().queueKey(Key::W, true);
    physicsSteps(g, 10);  // 10 steps of 0.1
    SceneObject* walker = g.find("Walker");
    EXPECT_NEAR(distance(walker->position(), {1, 0, 0}), 0, 1e-3);
    EXPECT_NEAR(distance(walker->forward(), {1, 0, 0}), 0, 1e-3);
    physicsSteps(g, 30);
    // Stopped by the wall's face at x = 2.9, a skin away; the ground never held it back.
    EXPECT_NEAR(walker->position().x, 2.9f - 0.4f - 0.01f, 0.01f);
    EXPECT_NEAR(walker->position().y, 0, 1e-4);
    // Forward and left against the wall: it slides along it to the left (+z) at the side speed.
    g.run().input().queueKey(Key::A, true);
    physicsSteps(g, 10);
    EXPECT_NEAR(walker->position().x, 2.9f - 0.4f - 0.01f, 0.01f);
    EXPECT_NEAR(walker->position().z, 10 * 0.1f * std::sqrt(0.5f), 0.01f);
}
