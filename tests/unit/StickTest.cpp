// The touch joystick and the movement stick: drags, freezing, re-centring and the keyboard.
#include <gtest/gtest.h>

#include "platform/kits/MovementStick.h"
#include "platform/kits/TouchJoystick.h"
#include "platform/ui/UILayer.h"
#include "tests/support/TestGame.h"

namespace {
// A 200 x 200 stick at the layout's centre (960, 540): 100 units of drag are a full axis.
const char* kScene = R"({"objects": [
  {"name": "Controls", "components": [{"type": "UILayer"}], "children": [
    {"name": "Move", "components": [{"type": "UIRect", "size": [200, 200]}, {"type": "MovementStick"}]},
    {"name": "Joy", "components": [{"type": "UIRect", "size": [200, 200]}, {"type": "TouchJoystick"}]}]}]})";

struct StickFixture : ::testing::Test {
    TestGame g;
    MovementStick* move = nullptr;
    TouchJoystick* joy = nullptr;
    void SetUp() override {
        g.load(kScene);
        g.frames(1);
        move = g.component<MovementStick>("Controls/Move");
        joy = g.component<TouchJoystick>("Controls/Joy");
    }
    // Queues a press with no release, so the key stays down for the rest of the test; the frame
    // lets the game take the queued press in.
    void hold(Key k) {
        g.run().input().queueKey(k, true);
        g.frames(1);
    }
};
// The tolerance leaves room for rounded expectations: 0.70711 stands for 0.7071068.
void expectAxes(Vec2 is, Vec2 want, const char* what) {
    EXPECT_NEAR(is.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(is.y, want.y, 1e-4f) << what;
}
}  // namespace

TEST_F(StickFixture, DragsGiveAxesWithinTheUnitCircleAndReleaseRecentres) {
    Run::Scope s(g.run());
    // Each axis is the offset from (960, 540) over 100, with y turned over because the layout's y
    // grows downwards: 1010 - 960 = 50 gives 0.5. The diagonal is 100 off both ways, so (1, -1)
    // with length 1.414 is scaled back to (0.7071, -0.7071).
    struct Case {
        Vec2 pointer, axes;
        const char* what;
    } cases[] = {
        {{960, 540}, {0, 0}, "centre"},
        {{1010, 540}, {0.5f, 0}, "half right"},
        {{960, 440}, {0, 1}, "up is +y"},
        {{1260, 540}, {1, 0}, "beyond the edge"},
        {{1060, 640}, {0.70711f, -0.70711f}, "diagonal, clamped to length 1"},
    };
    for (auto& c : cases) {
        move->beginDrag({960, 540});
        move->dragTo(c.pointer);
        expectAxes(move->axes(), c.axes, c.what);
        move->endDrag();
        expectAxes(move->axes(), {0, 0}, c.what);
    }
}

TEST_F(StickFixture, AFrozenStickIgnoresDragsAndKeysUntilFreedAndKeepsItsKnobUntilRecentred) {
    hold(Key::D);
    Run::Scope s(g.run());
    expectAxes(move->axes(), {1, 0}, "key D");
    move->beginDrag({960, 540});
    move->dragTo({960, 490});
    // Keys and knob are added, and the sum is not cut to the unit circle: (1, 0) and (0, 0.5) give
    // a length of about 1.12.
    expectAxes(move->axes(), {1, 0.5f}, "key plus knob");
    move->frozen = true;
    // Would make y 1 if it counted; the 0.5 from before the freeze shows that it did not.
    move->dragTo({960, 440});
    expectAxes(move->axes(), {0, 0.5f}, "frozen: keys ignored, knob held");
    move->recentre();
    expectAxes(move->axes(), {0, 0}, "re-centred");
    move->frozen = false;
    // No new press and no frame were needed: D has been down since the start, and freezing only
    // kept it from being counted.
    expectAxes(move->axes(), {1, 0}, "freed: the held key counts again");
}

TEST_F(StickFixture, KeysFeedTheMovementAxes) {
    // Two keys for one direction still give 1, not 2, and opposite keys cancel. W with D gives (1,
    // 1), so keys alone are not cut to the unit circle either.
    struct Case {
        std::vector<Key> keys;
        Vec2 axes;
    } cases[] = {
        {{Key::W}, {0, 1}}, {{Key::Up}, {0, 1}}, {{Key::S}, {0, -1}}, {{Key::Down}, {0, -1}},
        {{Key::A}, {-1, 0}}, {{Key::Left}, {-1, 0}}, {{Key::Right}, {1, 0}},
        {{Key::W, Key::Up}, {0, 1}}, {{Key::A, Key::D}, {0, 0}}, {{Key::W, Key::D}, {1, 1}},
    };
    for (auto& c : cases) {
        // Keys are never released here, so a game shared between rows would carry one row's keys
        // into the next.
        TestGame fresh;
        fresh.load(kScene);
        for (Key k : c.keys) fresh.run().input().queueKey(k, true);
        fresh.frames(1);
        Run::Scope s(fresh.run());
        expectAxes(fresh.component<MovementStick>("Controls/Move")->axes(), c.axes, "keys");
    }
}

TEST_F(StickFixture, SticksTakeInputOnlyWhileShown) {
    hold(Key::W);
    Run::Scope s(g.run());
    g.find("Controls")->GetComponent<UILayer>()->setEnabled(false);
    expectAxes(move->axes(), {0, 0}, "hidden layer: keys ignored");
    move->beginDrag({960, 540});
    move->dragTo({1060, 540});
    expectAxes(move->axes(), {0, 0}, "hidden layer: drags ignored");
    g.find("Controls")->GetComponent<UILayer>()->setEnabled(true);
    // W is still down and counts again. An x of 0 shows that the drag made while hidden left
    // nothing behind; it would have given 1.
    expectAxes(move->axes(), {0, 1}, "shown again");
}

TEST_F(StickFixture, ADisabledJoystickReadsZeroAndIgnoresDrags) {
    Run::Scope s(g.run());
    joy->beginDrag({960, 540});
    joy->dragTo({1060, 540});
    expectAxes(joy->axes(), {1, 0}, "dragged");
    joy->setEnabled(false);
    expectAxes(joy->axes(), {0, 0}, "disabled");
    joy->beginDrag({960, 540});
    joy->dragTo({1060, 540});
    joy->setEnabled(true);
    // Zero also means that the first drag, which read (1, 0), did not come back when the joystick
    // was enabled.
    expectAxes(joy->axes(), {0, 0}, "drags while disabled did not count");
}

TEST_F(StickFixture, AStickWhoseObjectIsDeactivatedMidDragLetsGo) {
    Run::Scope s(g.run());
    move->beginDrag({960, 540});
    move->dragTo({960, 440});
    // No frame runs between the two calls, so letting go cannot be left to a per-frame check: by
    // then the object would be active again and the drag would seem never to have stopped.
    move->gameObject().SetActive(false);
    move->gameObject().SetActive(true);
    EXPECT_FALSE(move->dragging());
    expectAxes(move->axes(), {0, 0}, "released");
}
