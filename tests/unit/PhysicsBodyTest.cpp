// Rigid bodies: what the simulation does with velocity, drag and gravity, how it writes back to
// the objects, and what bad body or shape data says.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/PhysicsSteps.h"
#include "tests/support/TestGame.h"

using Lines = std::vector<std::string>;

TEST(PhysicsBody, VelocityDragAndGravityMoveTheObject) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Sled", "components": [
        {"type": "Rigidbody", "useGravity": false, "drag": 100, "velocity": [10, 0, 0]}, {"type": "SphereCollider"}]},
      {"name": "Stone", "position": [20, 0, 0], "components": [{"type": "Rigidbody", "mass": 2}]}]})");
    physicsSteps(g, 1);  // first runs
    physicsSteps(g, 1);
    auto* sled = g.component<Rigidbody>("Sled");
    // A drag of 100 takes two thirds of the speed in one step of 0.02 s.
    EXPECT_NEAR(sled->velocity.x, 10.0f / 3, 1e-3);
    EXPECT_NEAR(g.find("Sled")->position().x, 10.0f / 3 * kPhysicsStep, 1e-4);
    // The game's own writes take effect at the next step.
    sled->velocity = {0, 0, 5};
    sled->drag = 0;
    Vec3 at = g.find("Sled")->position();
    physicsSteps(g, 10);
    EXPECT_NEAR(distance(g.find("Sled")->position(), at + Vec3{0, 0, 1}), 0, 1e-4);
    EXPECT_NEAR(distance(sled->velocity, {0, 0, 5}), 0, 1e-4);
    // A body with no collider still falls: 11 steps, each adding g dt to the speed first.
    EXPECT_NEAR(g.find("Stone")->position().y, -9.81f * kPhysicsStep * kPhysicsStep * (11 * 12 / 2), 1e-3);
}

TEST(PhysicsBody, AChildColliderFollowsItsFallingBodyThroughAVolume) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"name": "Gate", "position": [0, 3, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 4]}, {"type": "TriggerProbe", "label": "gate", "logStays": false}]},
      {"name": "Crate", "position": [0, 6, 0], "components": [{"type": "Rigidbody"}, {"type": "BoxCollider"}],
       "children": [{"name": "Sensor", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.1}]}]}]})");
    physicsSteps(g, 120);
    // The body's own shape and the sensor that rides on it, each on its own.
    EXPECT_EQ(g.takeLog(), (Lines{"gate enter Crate", "gate enter Sensor", "gate exit Sensor", "gate exit Crate"}));
    EXPECT_NEAR(g.find("Crate")->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(g.find("Crate/Sensor")->position().y, 0.5f, 0.05f);
}

TEST(PhysicsBody, BadDataIsAnErrorLineAndMendedDataTakesPart) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Ghost", "components": [{"type": "Rigidbody", "mass": 0}, {"type": "SphereCollider", "radius": 0.5}]},
      {"name": "Flat", "position": [0, 0, 5], "components": [{"type": "BoxCollider", "size": [1, 0, 1]}]}]})");
    physicsSteps(g, 2);
    EXPECT_EQ(g.takeLog(), (Lines{"error: Rigidbody on Ghost: mass must be above 0 for a dynamic body; it moves as kinematic until then",
                                  "error: BoxCollider on Flat: size must be above 0 on every axis, got (1.00, 0.00, 1.00)"}));
    EXPECT_NEAR(g.find("Ghost")->position().y, 0, 1e-6);  // not falling: kinematic
    Run::Scope s(g.run());
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, 5, hit));
    g.component<BoxCollider>("Flat")->size = {1, 1, 1};
    g.component<Rigidbody>("Ghost")->mass = 1;
    physicsSteps(g, 2);
    EXPECT_TRUE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, 5, hit));
    EXPECT_LT(g.find("Ghost")->position().y, 0);  // falling now
    EXPECT_EQ(g.takeLog(), Lines{});
}
