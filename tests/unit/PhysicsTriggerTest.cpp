// Trigger and collision callbacks: who is told, in what order, from when, and how contacts end
// when an object is switched off or removed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "tests/support/PhysicsSteps.h"
#include "tests/support/TestGame.h"
#include "tests/support/TriggerProbe.h"

using Lines = std::vector<std::string>;

namespace {
// A trigger volume with two listeners, a walker with a kinematic body, both logging.
const char* kYard = R"({"objects": [
  {"name": "Door", "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
    {"type": "TriggerProbe", "label": "door"},
    {"type": "TriggerProbe", "label": "door2", "logStays": false}]},
  {"name": "Walker", "tag": "Player", "position": [10, 0, 0], "components": [
    {"type": "Rigidbody", "bodyType": "Kinematic"},
    {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
    {"type": "TriggerProbe", "label": "walker"}]}]})";

void place(TestGame& g, const std::string& path, Vec3 at) {
    Run::Scope s(g.run());
    g.find(path)->setPosition(at);
}
void setActive(TestGame& g, const std::string& path, bool on) {
    Run::Scope s(g.run());
    g.find(path)->SetActive(on);
}
// Loads the yard and runs until both colliders take part.
void loadYard(TestGame& g, const char* json = kYard) {
    g.load(json);
    physicsSteps(g, 2);
    g.takeLog();
}
}  // namespace

TEST(PhysicsTrigger, EnterStayExitReachEveryListenerOfBothObjectsInSceneOrder) {
    TestGame g;
    loadYard(g);
    place(g, "Walker", {0.5f, 0, 0});
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), (Lines{"door enter Walker", "door2 enter Walker", "walker enter Door"}));
    physicsSteps(g, 2);
    EXPECT_EQ(g.takeLog(), (Lines{"door stay Walker", "walker stay Door", "door stay Walker", "walker stay Door"}));
    place(g, "Walker", {0, 0, 5});
    physicsSteps(g, 2);
    EXPECT_EQ(g.takeLog(), (Lines{"door exit Walker", "door2 exit Walker", "walker exit Door"}));
    auto* door2 = dynamic_cast<TriggerProbe*>(g.find("Door")->components()[2].get());
    EXPECT_EQ(door2->stays, 2);  // counted, though not logged
}

TEST(PhysicsTrigger, AVolumeMovedByCodeAndTheEdgeOfAVolumeAreSeen) {
    TestGame g;
    loadYard(g);
    // Moving the volume onto the walker counts like the walker walking in.
    place(g, "Door", {10, 0.5f, 0});
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), (Lines{"door enter Walker", "door2 enter Walker", "walker enter Door"}));
    // 0.01 off the box's face (within Bullet's contact margin) the capsule is outside; 0.1 into it, inside.
    place(g, "Door", {0, 0, 0});
    place(g, "Walker", {1.41f, 0, 0});
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), (Lines{"door exit Walker", "door2 exit Walker", "walker exit Door"}));
    place(g, "Walker", {1.3f, 0, 0});
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), (Lines{"door enter Walker", "door2 enter Walker", "walker enter Door"}));
}

TEST(PhysicsTrigger, PairsWithNothingMovingNeverReport) {
    TestGame g;
    // Two resting volumes and a resting solid all overlap; a kinematic solid overlaps a resting
    // solid: none of these pairs can report.
    g.load(R"({"objects": [
      {"name": "A", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "TriggerProbe", "label": "a"}]},
      {"name": "B", "components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "TriggerProbe", "label": "b"}]},
      {"name": "Wall", "components": [{"type": "BoxCollider"}, {"type": "TriggerProbe", "label": "wall"}]},
      {"name": "Lift", "components": [{"type": "Rigidbody", "bodyType": "Kinematic"}, {"type": "BoxCollider"},
        {"type": "TriggerProbe", "label": "lift"}]},
      {"name": "Post", "components": [{"type": "Rigidbody", "bodyType": "Static"}, {"type": "BoxCollider", "isTrigger": true},
        {"type": "TriggerProbe", "label": "post"}]}]})");
    physicsSteps(g, 2);  // the first run, then the first step that sees them all
    // Only the kinematic lift meets the volumes; the solids never meet each other.
    EXPECT_EQ(g.takeLog(), (Lines{"a enter Lift", "b enter Lift", "lift enter A", "lift enter B", "lift enter Post",
                                  "post enter Lift"}));
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), (Lines{"a stay Lift", "b stay Lift", "lift stay A", "lift stay B", "lift stay Post",
                                  "post stay Lift"}));
}

TEST(PhysicsTrigger, CollidersAndListenersTakePartFromTheirFirstRun) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Door", "active": false, "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}, {"type": "TriggerProbe", "label": "door"}]},
      {"name": "Walker", "components": [
        {"type": "Rigidbody", "bodyType": "Kinematic"}, {"type": "SphereCollider"},
        {"type": "TriggerProbe", "label": "walker", "enabled": false}]}]})");
    physicsSteps(g, 2);
    // Woken between frames: the next frame's physics comes before the door's first run.
    setActive(g, "Door", true);
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), Lines{});
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), Lines{"door enter Walker"});
    // A listener enabled while inside hears nothing before its own first run, then stays only.
    {
        Run::Scope s(g.run());
        g.component<TriggerProbe>("Walker")->setEnabled(true);
    }
    physicsSteps(g, 2);
    EXPECT_EQ(g.takeLog(), (Lines{"door stay Walker", "door stay Walker", "walker stay Door"}));
}

// A level switches its next checkpoint on where the player already stands: however the volume
// comes to be there, she is heard entering it (not only staying) at the first step it takes
// part in, and both sides hear it.
TEST(PhysicsTrigger, AVolumeSwitchedOnAroundAColliderStandingInItHearsItEnter) {
    struct Case {
        const char* how;
        const char* doorActive;
        const char* doorComponents;
        std::function<void(TestGame&)> before;  // what happened while she stood elsewhere
        std::function<void(SceneObject& door)> switchOn;
    };
    const std::string volume = R"({"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true}, {"type": "TriggerProbe", "label": "door"})";
    const std::string solid = R"({"type": "BoxCollider", "size": [2, 2, 2]}, {"type": "TriggerProbe", "label": "door"})";
    const std::string disabled = R"({"type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true, "enabled": false}, {"type": "TriggerProbe", "label": "door"})";
    auto onOffAway = [](TestGame& g) {
        place(g, "Walker", {10, 0, 0});
        setActive(g, "Door", true);
        physicsSteps(g, 3);
        setActive(g, "Door", false);
        physicsSteps(g, 2);
        place(g, "Walker", {0.3f, 0, 0});
    };
    const Case cases[] = {
        {"its object activated", "false", volume.c_str(), nullptr, [](SceneObject& d) { d.SetActive(true); }},
        {"activated again after a first run", "false", volume.c_str(), onOffAway, [](SceneObject& d) { d.SetActive(true); }},
        {"its collider enabled", "true", disabled.c_str(), nullptr, [](SceneObject& d) { d.GetComponent<Collider>()->setEnabled(true); }},
        {"made a trigger", "true", solid.c_str(), nullptr, [](SceneObject& d) { d.GetComponent<Collider>()->isTrigger = true; }},
        {"created there", "true", "", nullptr, [](SceneObject& d) {
             d.AddComponent<BoxCollider>()->isTrigger = true;
             d.AddComponent<TriggerProbe>()->label = "door";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        TestGame g;
        g.load(std::string(R"({"objects": [
          {"name": "Door", "active": )") + c.doorActive + R"(, "components": [)" + c.doorComponents + R"(]},
          {"name": "Walker", "position": [0.3, 0, 0], "components": [
            {"type": "Rigidbody", "bodyType": "Kinematic"}, {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8},
            {"type": "TriggerProbe", "label": "walker", "logStays": false}]}]})");
        if (c.before) c.before(g);
        physicsSteps(g, 10);  // she stands still in its place
        g.takeLog();
        {
            Run::Scope s(g.run());
            c.switchOn(*g.find("Door"));
        }
        // The step after its first run, or at once for one that had it already; then staying.
        physicsSteps(g, 3);
        Lines heard = g.takeLog();
        ASSERT_GE(heard.size(), 3u);
        EXPECT_EQ(Lines(heard.begin(), heard.begin() + 2), (Lines{"door enter Walker", "walker enter Door"}));
        EXPECT_EQ(Lines(heard.begin() + 2, heard.end()), Lines(heard.size() - 2, "door stay Walker"));
    }
}

TEST(PhysicsTrigger, SwitchingOffEndsContactsWithExitsOnTheSideStillThere) {
    TestGame g;
    loadYard(g);
    place(g, "Walker", {0, 0, 0});
    physicsSteps(g, 2);
    g.takeLog();

    // The walker's object goes: only the door hears of it, at the next step.
    setActive(g, "Walker", false);
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), (Lines{"door exit Walker", "door2 exit Walker"}));
    setActive(g, "Walker", true);  // having had its first run, it joins again at once
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), (Lines{"door enter Walker", "door2 enter Walker", "walker enter Door"}));

    // Off and on again between two steps: it left and came back.
    setActive(g, "Walker", false);
    setActive(g, "Walker", true);
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), (Lines{"door exit Walker", "door enter Walker", "door2 exit Walker", "door2 enter Walker",
                                  "walker exit Door", "walker enter Door"}));

    // A collider switched off on an object that stays: both objects' listeners hear the exit.
    {
        Run::Scope s(g.run());
        g.find("Door")->GetComponent<Collider>()->setEnabled(false);
    }
    physicsSteps(g, 2);
    EXPECT_EQ(g.takeLog(), (Lines{"door exit Walker", "door2 exit Walker", "walker exit Door"}));
}

TEST(PhysicsTrigger, RemovalEndsContactsWithoutCallbacks) {
    TestGame g;
    loadYard(g);
    place(g, "Walker", {0, 0, 0});
    physicsSteps(g, 2);
    g.takeLog();
    {
        Run::Scope s(g.run());
        Remove(g.find("Walker"));
        // Deactivated and removed before the next step: no exit names a removed collider.
        g.find("Door")->SetActive(false);
        g.find("Door")->SetActive(true);
    }
    physicsSteps(g, 3);
    EXPECT_EQ(g.takeLog(), Lines{});
    EXPECT_EQ(g.find("Walker"), nullptr);
    EXPECT_EQ(g.game().physics().bulletObjects(), 1u);  // the door's volume alone
    // A new scene starts from an empty world.
    g.load(R"({"objects": [{"name": "Empty"}]})", "Other");
    EXPECT_EQ(g.game().physics().bulletObjects(), 0u);
    physicsSteps(g, 2);
    EXPECT_EQ(g.takeLog(), Lines{});
}

TEST(PhysicsTrigger, ACallbackThatSwitchesOffOrRemovesTheOtherSideStopsItsCalls) {
    struct Case {
        const char* reaction;
        Lines firstFrame;
        Lines later;
    };
    const Case cases[] = {
        // Two steps in one frame: the walker, removed by the door at its entry, is told nothing
        // and the door no more, in this frame's second step or later.
        {"RemoveTarget", {"door enter Walker", "door2 enter Walker"}, {}},
        // Deactivated at its entry: the walker's own calls stop, the door hears the exit next step.
        {"DeactivateTarget", {"door enter Walker", "door2 enter Walker", "door exit Walker", "door2 exit Walker"}, {}},
        // Its collider switched off: the walker still hears of the entry and then of the exit.
        {"DisableTarget",
         {"door enter Walker", "door2 enter Walker", "walker enter Door", "door exit Walker", "door2 exit Walker",
          "walker exit Door"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reaction);
        TestGame g;
        std::string json = kYard;
        std::string from = R"({"type": "TriggerProbe", "label": "door"})";
        json.replace(json.find(from), from.size(),
                     std::string(R"({"type": "TriggerProbe", "label": "door", "onEnter": ")") + c.reaction +
                         R"(", "target": "Walker"})");
        loadYard(g, json.c_str());
        place(g, "Walker", {0, 0, 0});
        g.game().frame(2 * kPhysicsStep);  // two steps
        EXPECT_EQ(g.takeLog(), c.firstFrame);
        physicsSteps(g, 2);
        EXPECT_EQ(g.takeLog(), c.later);
    }
}

TEST(PhysicsTrigger, SolidsReportCollisionsWhenOneIsDynamic) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Ground", "components": [{"type": "BoxCollider", "size": [20, 1, 20]}, {"type": "TriggerProbe", "label": "ground"}]},
      {"name": "Ball", "position": [0, 3, 0], "components": [
        {"type": "Rigidbody"}, {"type": "SphereCollider", "radius": 0.5}, {"type": "TriggerProbe", "label": "ball"}]}]})");
    physicsSteps(g, 100);
    // It fell, came to rest on the ground, and touched it once: no flicker while resting.
    EXPECT_EQ(g.takeLog(), (Lines{"ground hit Ball", "ball hit Ground"}));
    EXPECT_NEAR(g.find("Ball")->position().y, 1.0f, 0.05f);
    place(g, "Ball", {0, 5, 0});
    physicsSteps(g, 1);
    EXPECT_EQ(g.takeLog(), (Lines{"ground parted Ball", "ball parted Ground"}));
}
