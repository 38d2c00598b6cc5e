// Creation, enabling, first runs and removal, in the order the frame loop promises.
#include <gtest/gtest.h>

#include <utility>

#include "platform/Platform.h"
#include "tests/support/TestGame.h"

using Lines = std::vector<std::string>;

namespace {
// Logs its per-frame calls; the first one adds one of its kind to each of `targets`.
class Grower : public Component {
    // The macro declares describe(), which is defined empty below: a Grower has no described
    // fields, so tests fill in `targets` from code.
    BUSY_COMPONENT(Grower)
public:
    // Plain pointers that own nothing; the objects belong to the scene and must still exist at the
    // first update.
    std::vector<SceneObject*> targets;
    void update() override {
        Log(gameObject().name() + " update");
        // exchange empties the list before the loop starts, so a second update adds nothing. The
        // new Growers begin with empty lists too, and the growth ends after one round.
        for (SceneObject* t : std::exchange(targets, {})) t->AddComponent<Grower>();
    }
};
void Grower::describe(Describe<Grower>&) {}
}  // namespace

TEST(Lifecycle, CreationWaitsForFirstActivationAndRunsInsideTheActivatingCall) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Switch", "components": [{"type": "Probe", "label": "switch", "other": "Root"}]},
      {"name": "Root", "active": false, "children": [
        {"name": "Inner", "components": [{"type": "Probe", "label": "inner"}]}]}]})");
    // Inner is loaded but logs nothing, not even its creation, because its parent Root is
    // inactive.
    EXPECT_EQ(g.takeLog(), (Lines{"switch created", "switch enabled"}));
    g.frames(1);
    EXPECT_EQ(g.takeLog(), (Lines{"switch start"}));
    {
        Run::Scope s(g.run());
        g.component<Probe>("Switch")->ActivateOther();
        // Created and enabled inside the call; the first run waits for the frame's step.
        EXPECT_EQ(g.takeLog(), (Lines{"inner created", "inner enabled"}));
    }
    g.frames(1);
    EXPECT_EQ(g.takeLog(), (Lines{"inner start"}));
    {
        Run::Scope s(g.run());
        // Switching off and on again within one scope, with no frame between, still gives both
        // lines: each takes effect inside its call.
        g.component<Probe>("Switch")->DeactivateOther();
        g.component<Probe>("Switch")->ActivateOther();
    }
    // Creation happens once; enabling follows every activation.
    EXPECT_EQ(g.takeLog(), (Lines{"inner disabled", "inner enabled"}));
}

TEST(Lifecycle, FirstRunsGoInSceneOrderAndOnlyWhenActiveInTheHierarchy) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "label": "a1"}, {"type": "Probe", "label": "a2"}],
       "children": [{"name": "A1", "components": [{"type": "Probe", "label": "child"}]}]},
      {"name": "B", "components": [{"type": "Probe", "label": "b", "enabled": false}]},
      {"name": "C", "components": [{"type": "Probe", "label": "c"}]}]})");
    g.takeLog();
    g.frames(1);
    // Scene order means an object's components as listed, then its children, then the next root.
    // That puts "child" between a2 and c, and b is left out because it is disabled.
    EXPECT_EQ(g.takeLog(), (Lines{"a1 start", "a2 start", "child start", "c start"}));
    {
        Run::Scope s(g.run());
        g.component<Probe>("B")->setEnabled(true);
    }
    g.frames(1);
    // "b enabled" comes from the setEnabled call and "b start" from the frame after it; the log is
    // read once for both.
    EXPECT_EQ(g.takeLog(), (Lines{"b enabled", "b start"}));
}

TEST(Lifecycle, PerFrameAndLateCallsFollowSceneOrder) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "A", "components": [{"type": "Probe", "label": "a", "logUpdates": true}]},
      {"name": "B", "components": [{"type": "Probe", "label": "b", "logUpdates": true}]}]})");
    g.frames(1);
    // The first frame holds the start lines, which are dropped so that the next frame shows the
    // repeating calls alone.
    g.takeLog();
    g.frames(1);
    // Every update comes before the first late call; the two do not alternate object by object.
    EXPECT_EQ(g.takeLog(), (Lines{"a update", "b update", "a late", "b late"}));
}

TEST(Lifecycle, ComponentsAddedDuringTheUpdateWalkJoinItNextFrameInSceneOrder) {
    TestGame g;
    g.load(R"({"objects": [{"name": "Early"}, {"name": "Mid"}, {"name": "Late"}, {"name": "End"}]})");
    {
        Run::Scope s(g.run());
        // Mid's Grower adds one component ahead of itself in scene order and one behind, so the
        // list changes on both sides of the running walk. End's has no targets and shows that the
        // walk still reaches the last object.
        g.find("Mid")->AddComponent<Grower>()->targets = {g.find("Early"), g.find("Late")};
        g.find("End")->AddComponent<Grower>();
    }
    g.takeLog();
    g.frames(1);
    // The list grows before and after the place of the walk, which goes on undisturbed.
    EXPECT_EQ(g.takeLog(), (Lines{"Mid update", "End update"}));
    g.frames(1);
    // Late did not run last frame although the walk had yet to pass it. Now both additions run,
    // placed by scene order and not by when they were added.
    EXPECT_EQ(g.takeLog(), (Lines{"Early update", "Mid update", "Late update", "End update"}));
}

TEST(Lifecycle, RemovalWaitsForTheEndOfTheFrameAndKeepsTheChildIndex) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Chain", "children": [
        {"name": "First", "components": [{"type": "Probe", "label": "first"}]},
        {"name": "Second", "components": [{"type": "Probe", "label": "second", "other": "Chain/First"}]}]}]})");
    g.frames(1);
    g.takeLog();
    Run::Scope s(g.run());
    SceneObject* chain = g.find("Chain");
    g.component<Probe>("Chain/First")->RemoveSelf();
    g.component<Probe>("Chain/Second")->LogChildIndex();
    // RemoveSelf only asks for the removal: until the frame ends the object is still a child and
    // keeps its index. The index 0 logged below is that of First, which Second refers to as its
    // `other`.
    EXPECT_EQ(chain->childCount(), 2u);
    EXPECT_EQ(g.takeLog(), (Lines{"second child index 0"}));
    // The frame's end is called directly, so the test can look just before and just after the
    // removal without a further update step in between.
    g.run().endFrame();
    EXPECT_EQ(chain->childCount(), 1u);
    // Second moves up from index 1 to 0 once First is gone.
    EXPECT_EQ(chain->child(0)->name(), "Second");
    EXPECT_EQ(g.takeLog(), (Lines{"first disabled", "first removed"}));
    // The reference to the removed object is empty now, and using it is one error line.
    g.component<Probe>("Chain/Second")->LogChildIndex();
    EXPECT_EQ(g.takeLog(), (Lines{"second child index none"}));
}

TEST(Lifecycle, DeadReferenceLogsOneErrorAndTheFrameGoesOn) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Gone", "components": [{"type": "Probe", "label": "gone"}]},
      {"name": "User", "components": [{"type": "Probe", "label": "user", "other": "Gone", "peer": "Gone"}]},
      {"name": "Late", "components": [{"type": "Probe", "label": "late"}]}]})");
    g.frames(1);
    {
        Run::Scope s(g.run());
        g.component<Probe>("User")->RemoveOther();
    }
    // This frame's end carries out the removal; the references are empty only after it. The lines
    // logged on the way are then thrown away.
    g.frames(1);
    g.takeLog();
    g.call("User", "UseOther");
    g.call("User", "UsePeer");
    g.call("Late", "Say");  // a missing argument is an error too, not a crash
    auto log = g.takeLog();
    // Three failing calls must give exactly three lines, in the order of the calls, which shows
    // that the first failure does not stop the later ones.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "error: Probe.other on User refers to nothing");
    EXPECT_EQ(log[1], "error: Probe.peer on User refers to nothing");
    EXPECT_EQ(log[2].rfind("error: ", 0), 0u);
    g.frames(1);  // and the run goes on
}

TEST(Lifecycle, SendMessageReachesEveryComponentWithTheOperation) {
    TestGame g;
    g.load(R"({"objects": [{"name": "Two", "components": [
      {"type": "Probe", "label": "one"}, {"type": "Probe", "label": "two"}]}]})");
    g.takeLog();
    g.call("Two", "Tick");
    g.call("Two", "NoSuchMessage");  // no receiver: nothing happens, nothing is logged
    // Both components answer the one message, in the order they are listed on the object.
    EXPECT_EQ(g.takeLog(), (Lines{"one tick", "two tick"}));
}

TEST(Lifecycle, ClassWideFieldsBelongToOneRun) {
    // One static object serves both games; get() picks the value of the run whose scope is open,
    // so it has to be called inside a scope.
    static RunStatic<int> counter;
    TestGame a, b;
    {
        Run::Scope s(a.run());
        counter.get() = 7;
    }
    {
        Run::Scope s(b.run());
        // Run b starts from 0 and not from the 7 just stored in run a; the last check shows that
        // b's 3 did not reach a either.
        EXPECT_EQ(counter.get(), 0);
        counter.get() = 3;
    }
    Run::Scope s(a.run());
    EXPECT_EQ(counter.get(), 7);
}

TEST(Lifecycle, AnObjectMovesToAnotherParentWhereItStandsAndShowsWithIt) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Shelf", "position": [10, 0, 0], "rotation": [0, 90, 0], "active": false},
      {"name": "Box", "position": [1, 2, 3], "children": [
        {"name": "Lid", "components": [{"type": "Probe", "label": "lid"}]}]}]})");
    g.takeLog();
    Run::Scope s(g.run());
    SceneObject* box = g.find("Box");
    SceneObject* shelf = g.find("Shelf");
    // Under an inactive parent: the same place in the world, hidden with it, the last child.
    EXPECT_TRUE(box->setParent(shelf));
    EXPECT_EQ(g.find("Shelf/Box"), box);
    // all() lists the roots only: Shelf and Box made two, and now Box counts as a child.
    EXPECT_EQ(g.run().scene().all().size(), 1u);
    // Shelf stands at x = 10 and is turned by 90 degrees, so the box's local place must be worked
    // out anew. Had it kept (1, 2, 3) as its local position, it would stand at x = 7 or 13.
    EXPECT_NEAR(distance(box->position(), {1, 2, 3}), 0, 1e-5);
    EXPECT_FALSE(box->activeInHierarchy());
    // Lid's own state was not touched; it is disabled because an object further up is now
    // inactive.
    EXPECT_EQ(g.takeLog(), (Lines{"lid disabled"}));
    shelf->SetActive(true);
    EXPECT_EQ(g.takeLog(), (Lines{"lid enabled"}));
    // Never under itself or its own child; back among the roots it shows again.
    EXPECT_FALSE(shelf->setParent(g.find("Shelf/Box/Lid")));
    EXPECT_EQ(g.takeLog(), (Lines{"error: cannot move Shelf under Shelf/Box/Lid: that is the object itself or one of its children"}));
    shelf->SetActive(false);
    // Switching Shelf off disables the lid again. That line is dropped so that "lid enabled" below
    // can come only from the move back to the roots.
    g.takeLog();
    EXPECT_TRUE(box->setParent(nullptr));
    EXPECT_EQ(g.find("Box"), box);
    EXPECT_NEAR(distance(box->position(), {1, 2, 3}), 0, 1e-5);
    EXPECT_EQ(g.takeLog(), (Lines{"lid enabled"}));
}
