// Buttons: presses reach them in the frame's UI-event step and run their listeners in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/UILayer.h"
#include "tests/support/TestGame.h"

using Lines = std::vector<std::string>;

namespace {
// Presses a button bound in scene data to a Probe and reads from the log what ran and in which
// order. Press only queues; the next frame delivers it, first to the bindings from the scene, then
// to listeners added in code, and only then come the per-frame calls. The Owner probe logs its
// updates, which makes that last step visible. Whether a press counts is decided at delivery.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "UILayer"}], "children": [
    {"name": "Btn", "components": [{"type": "Button", "onClick": [
      {"target": "Owner", "component": "Probe", "operation": "Say", "argument": "bound"}]}]}]},
  {"name": "Owner", "components": [{"type": "Probe", "label": "owner", "logUpdates": true}]},
  {"name": "Other", "components": [{"type": "Probe", "label": "other"}]}]})";

struct ButtonFixture : ::testing::Test {
    TestGame g;
    Button* button = nullptr;
    void SetUp() override {
        g.load(kScene);
        // One frame runs and its lines are dropped, so that lines from loading and the first frame
        // do not mix with those of a press.
        g.frames(1);
        g.takeLog();
        button = g.component<Button>("Canvas/Btn");
    }
    void listen(const std::string& path, const std::string& line) {
        // The probe at the path becomes the listener's owner, and the line is captured by value
        // because the listener outlives this call.
        button->AddListener(*g.component<Probe>(path), [line] { Log(line); });
    }
    // The lines one press logs, without the probes' per-frame lines.
    Lines pressAndRun() {
        {
            // Closes the scope before the frame runs; the press stays queued in between.
            Run::Scope s(g.run());
            button->Press();
        }
        g.frames(1);
        Lines log = g.takeLog();
        // Only Owner's two per-frame lines are filtered out, so errors and unexpected lines still
        // reach the caller's comparison.
        std::erase_if(log, [](const std::string& l) { return l == "owner update" || l == "owner late"; });
        return log;
    }
};
}  // namespace

TEST_F(ButtonFixture, APressRunsBindingsThenListenersInOrderBeforeThePerFrameCalls) {
    listen("Owner", "first listener");
    listen("Other", "second listener");
    {
        Run::Scope s(g.run());
        button->Press();
        EXPECT_TRUE(g.takeLog().empty());  // queued, not run
    }
    g.frames(1);
    EXPECT_EQ(g.takeLog(), (Lines{"owner: bound", "first listener", "second listener", "owner update", "owner late"}));
}

TEST_F(ButtonFixture, AListenerWhoseOwnerIsGoneDoesNothing) {
    listen("Other", "other listens");
    listen("Owner", "owner listens");
    g.call("Other", "RemoveSelf");
    g.frames(1);  // the removal takes effect at the end of the frame
    g.takeLog();
    // The listener of the removed Other is skipped silently, and the one added after it still
    // runs.
    EXPECT_EQ(pressAndRun(), (Lines{"owner: bound", "owner listens"}));
}

TEST(Button, PressesCountOnlyWhileShownAndInteractableWhenDelivered) {
    struct Case {
        const char* name;
        std::function<void(TestGame&, Button&)> change;
    } cases[] = {
        {"not interactable", [](TestGame&, Button& b) { b.interactable = false; }},
        {"layer disabled", [](TestGame& t, Button&) { t.find("Canvas")->GetComponent<UILayer>()->setEnabled(false); }},
        {"object inactive", [](TestGame&, Button& b) { b.gameObject().SetActive(false); }},
        {"button disabled", [](TestGame&, Button& b) { b.setEnabled(false); }},
    };
    for (auto& c : cases) {
        // A new game per case keeps one case's disabled layer or inactive object from hiding the
        // effect of the next.
        TestGame fresh;
        fresh.load(kScene);
        fresh.frames(1);
        Button* b = fresh.component<Button>("Canvas/Btn");
        {
            Run::Scope s(fresh.run());
            b->AddListener(*fresh.component<Probe>("Owner"), [] { Log("pressed"); });
            b->Press();  // queued while it could be pressed, changed before delivery
            c.change(fresh, *b);
        }
        fresh.takeLog();
        fresh.frames(1);
        Lines log = fresh.takeLog();
        // Counts only the listener's own line, since Owner's per-frame lines are in this log too.
        EXPECT_EQ(std::count(log.begin(), log.end(), "pressed"), 0) << c.name;
        EXPECT_FALSE(b->canPress()) << c.name;
    }
}

TEST_F(ButtonFixture, AListenerAddedDuringAPressRunsFromTheNextPress) {
    Probe* owner = g.component<Probe>("Owner");
    // Each press adds one more listener. The second press prints "added" once, from the listener
    // of the first press; the one it adds itself waits for a third.
    button->AddListener(*owner, [this, owner] {
        Log("adder");
        button->AddListener(*owner, [] { Log("added"); });
    });
    EXPECT_EQ(pressAndRun(), (Lines{"owner: bound", "adder"}));
    EXPECT_EQ(pressAndRun(), (Lines{"owner: bound", "adder", "added"}));
}

TEST_F(ButtonFixture, AFaultInOneListenerStopsOnlyThatListener) {
    // An empty Ref: reading label through it faults inside the listener, which is logged as an
    // error while the listener after it still runs.
    Ref<Probe> nothing;
    button->AddListener(*g.component<Probe>("Owner"), [nothing] { Log(nothing->label); });
    listen("Owner", "still runs");
    Lines log = pressAndRun();
    // Fatal, so that the indexing below stays within the log.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], "owner: bound");
    // rfind from position 0 tests for a prefix, which leaves the wording of the error free.
    EXPECT_EQ(log[1].rfind("error: ", 0), 0u) << log[1];
    EXPECT_EQ(log[2], "still runs");
}
