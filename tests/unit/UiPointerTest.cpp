// The window's UI as a person meets it: what is drawn in which order, and what a mouse click
// or drag does to the buttons, sticks and dropdowns under it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/PlayerInput.h"
#include "engine/ui/UiPointer.h"
#include "engine/ui/UiScene.h"
#include "platform/kits/MovementStick.h"
#include "platform/kits/TouchJoystick.h"
#include "tests/support/TestGame.h"

using Lines = std::vector<std::string>;

namespace {
// Play at the layout's centre; a dimmer (a sprite-less image) that a popup puts over it;
// a hidden layer with a button in the same place; a stick and a dropdown at the left.
const char* kScene = R"({"objects": [
  {"name": "Sink", "components": [{"type": "Probe", "label": "ui"}]},
  {"name": "Popup", "components": [{"type": "UILayer", "sortOrder": 5}], "children": [
    {"name": "Dimmer", "active": false, "components": [
      {"type": "UIRect", "anchor": [0, 0], "pivot": [0, 0], "size": [1920, 1080]}, {"type": "Image", "color": [0, 0, 0, 0.6]}]}]},
  {"name": "Canvas", "components": [{"type": "UILayer"}], "children": [
    {"name": "Play", "components": [
      {"type": "UIRect", "size": [400, 120]}, {"type": "Image", "sprite": "button"},
      {"type": "Button", "onClick": [{"target": "Sink", "component": "Probe", "operation": "Say", "argument": "play"}]}],
     "children": [{"name": "Label", "components": [{"type": "UIRect", "size": [400, 120]}, {"type": "Text", "text": "Play"}]}]},
    {"name": "Locked", "components": [
      {"type": "UIRect", "position": [0, 300], "size": [400, 120]}, {"type": "Image", "sprite": "button"},
      {"type": "Button", "interactable": false, "onClick": [{"target": "Sink", "component": "Probe", "operation": "Say", "argument": "locked"}]}]},
    {"name": "Stick", "components": [
      {"type": "UIRect", "anchor": [0, 1], "pivot": [0, 1], "position": [0, 0], "size": [200, 200]}, {"type": "MovementStick"}]},
    {"name": "List", "components": [
      {"type": "UIRect", "anchor": [0, 0], "pivot": [0, 0], "position": [0, 0], "size": [400, 80]},
      {"type": "Image", "sprite": "dropdown"}, {"type": "Dropdown", "options": ["a", "b", "c"]}]},
    {"name": "Steps", "components": [
      {"type": "UIRect", "anchor": [0, 0], "pivot": [0, 0], "position": [500, 0], "size": [400, 80]},
      {"type": "Image", "sprite": "dropdown"}, {"type": "Dropdown", "checklist": true, "options": ["a", "b", "c"], "value": 1}]},
    {"name": "Look", "components": [
      {"type": "UIRect", "anchor": [1, 1], "pivot": [1, 1], "position": [-100, -100], "size": [200, 200]}, {"type": "TouchJoystick"}]}]},
  {"name": "Hidden", "components": [{"type": "UILayer", "enabled": false}], "children": [
    {"name": "Ghost", "components": [
      {"type": "UIRect", "size": [400, 120]}, {"type": "Button", "onClick": [{"target": "Sink", "component": "Probe", "operation": "Say", "argument": "ghost"}]}]}]}]})";

// Half of the 1920 by 1080 layout. Play gives no anchor or position and is centred here, so it
// covers x 760…1160 and y 480…600.
constexpr Vec2 kCentre{960, 540};

// One loaded scene, one pointer that remembers its press between `down`, `move` and `up`, and one
// frame of collected widgets that the helpers refill.
struct UiFixture : ::testing::Test {
    TestGame g;
    UiPointer pointer;
    UiFrame ui;
    // The first frame runs before the log is emptied, so nothing the scene logs while starting can
    // be taken for the result of a click.
    void SetUp() override {
        g.load(kScene);
        g.frames(1);
        g.takeLog();
    }
    // Collects the widgets afresh on every call, so a change made by `show` or by an opened
    // dropdown is seen at once. The result is the fixture's own `ui`: a reference into it must be
    // used before the next call refills it.
    const UiFrame& frame() {
        collectUi(g.run(), ui);
        return ui;
    }
    // A mouse press at `down` released at `up`, then a frame for the UI-event step.
    Lines click(Vec2 down, Vec2 up) {
        {
            Run::Scope s(g.run());
            pointer.down(down, frame());
            pointer.move(up, frame());
            pointer.up(up, frame());
        }
        g.frames(1);
        Lines log = g.takeLog();
        // Keeps just the lines that start with "ui: ", which the Sink's Probe writes when a button
        // calls it. Searching backwards from position 0 can match only at the start of a line. An
        // empty result therefore means that no button's operation ran.
        std::erase_if(log, [](const std::string& l) { return l.rfind("ui: ", 0) != 0; });
        return log;
    }
    void show(const std::string& path, bool on) {
        Run::Scope s(g.run());
        g.find(path)->SetActive(on);
    }
    // Names in drawing order, the last one on top.
    std::vector<std::string> drawnNames() {
        std::vector<std::string> names;
        for (const UiWidget& w : frame().widgets) names.push_back(w.object->name());
        return names;
    }
};
}  // namespace

TEST_F(UiFixture, WidgetsDrawByLayerOrderThenSceneOrderAndHiddenLayersDrawNothing) {
    // A parent comes before its children, so Label follows Play. Dimmer is missing because it is
    // inactive, and Ghost because its layer is disabled.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Play", "Label", "Locked", "Stick", "List", "Steps", "Look"}));
    show("Popup/Dimmer", true);
    // The popup's layer sorts above the canvas although it comes first in the scene.
    EXPECT_EQ(drawnNames(), (std::vector<std::string>{"Play", "Label", "Locked", "Stick", "List", "Steps", "Look", "Dimmer"}));
    const UiWidget& play = frame().widgets.front();
    // 400 by 120 centred on (960, 540) has its corner at 960 - 200 = 760 and 540 - 60 = 480.
    EXPECT_EQ(play.rect, (LayoutRect{{760, 480}, {400, 120}}));
    // Rectangles carried down the walk are the ones the widgets themselves report, and so is
    // the button each belongs to (a label fades with its button).
    Run::Scope s(g.run());
    for (const UiWidget& w : frame().widgets) {
        EXPECT_EQ(w.rect, UIRect::rectOf(w.object)) << w.object->path();
        EXPECT_EQ(w.owner, w.object->GetComponentInParent<Button>()) << w.object->path();
    }
    // Widget 1 is Label. The loop would also pass if both sides were null, so this pins a real
    // owner.
    EXPECT_EQ(frame().widgets[1].owner, g.component<Button>("Canvas/Play"));
}

TEST_F(UiFixture, AClickPressesTheButtonItWentDownAndUpOn) {
    EXPECT_EQ(click(kCentre, kCentre), Lines{"ui: play"});
    // Goes down at (1110, 580), still within Play, and comes up at the centre: the two points may
    // differ as long as both are on the same button. Label has the same rectangle and is drawn
    // over it.
    EXPECT_EQ(click(kCentre + Vec2{150, 40}, kCentre), Lines{"ui: play"}) << "the label lets the click through";
    EXPECT_EQ(click(kCentre, {100, 100}), Lines{}) << "released off the button";
    EXPECT_EQ(click({100, 500}, kCentre), Lines{}) << "went down elsewhere";
    // Locked lies 300 below the centre. Its button has an operation too, so a press that got
    // through would show as "ui: locked".
    EXPECT_EQ(click(kCentre + Vec2{0, 300}, kCentre + Vec2{0, 300}), Lines{}) << "not interactable";
}

TEST_F(UiFixture, APopupDimmerKeepsClicksOffWhatLiesUnderIt) {
    show("Popup/Dimmer", true);
    // Dimmer has neither a button nor a sprite, yet its image over the whole layout is enough to
    // catch the press.
    EXPECT_EQ(click(kCentre, kCentre), Lines{});
    // The same click works once the dimmer is gone, which shows that nothing else was stopping it.
    show("Popup/Dimmer", false);
    EXPECT_EQ(click(kCentre, kCentre), Lines{"ui: play"});
}

TEST_F(UiFixture, DraggingTheStickMovesItsAxesAndLettingGoRecentresIt) {
    auto* stick = g.component<MovementStick>("Canvas/Stick");
    // The stick is 200 by 200 in the bottom left corner, x 0…200 and y 880…1080.
    const Vec2 centre{100, 980};
    Run::Scope s(g.run());
    pointer.down(centre, frame());
    // 50 of the 100 from centre to edge gives 0.5 on each axis. Layout y grows downward, so the
    // -50 has to come out as +0.5.
    pointer.move(centre + Vec2{50, -50}, frame());
    EXPECT_NEAR(stick->knobAxes().x, 0.5f, 1e-4f);
    EXPECT_NEAR(stick->knobAxes().y, 0.5f, 1e-4f) << "up the screen is up the stick";
    pointer.up(centre + Vec2{50, -50}, frame());
    EXPECT_EQ(stick->knobAxes(), (Vec2{0, 0}));
}

TEST_F(UiFixture, ADropdownOpensOnAClickAndAPickedRowSelectsAndCloses) {
    auto* list = g.component<Dropdown>("Canvas/List");
    // The caption covers x 0…400 and y 0…80; this is its middle.
    click({200, 40}, {200, 40});
    EXPECT_TRUE(list->expanded());
    // Rows of the dropdown's height below it: row 2 spans y 240…320.
    click({200, 280}, {200, 280});
    // Rows count from zero, at y 80…160, 160…240 and 240…320, so y 280 picks "c".
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_FALSE(list->expanded());
}

TEST_F(UiFixture, AChecklistsRowsPickNothingWhileItsCaptionStillOpensAndClosesIt) {
    auto* steps = g.component<Dropdown>("Canvas/Steps");
    click({700, 40}, {700, 40});
    ASSERT_TRUE(steps->expanded());
    // The middles of rows 0, 1 and 2. Row 1 is already the value, so for that one only the check
    // that the list stays open can tell a pick from no pick.
    for (float y : {120.0f, 200.0f, 280.0f}) {
        click({700, y}, {700, y});
        EXPECT_EQ(steps->selectedIndex(), 1) << "the row at y " << y;
        EXPECT_TRUE(steps->expanded());
    }
    click({700, 40}, {700, 40});
    EXPECT_FALSE(steps->expanded());
}

TEST_F(UiFixture, ADragOnTheRightHalfAwayFromWidgetsSwipesTheTouchJoystickAndOnTheLeftNothing) {
    // The joystick's own square is x 1620…1820 and y 780…980, so the drags below start well away
    // from it, on no widget.
    auto* look = g.component<TouchJoystick>("Canvas/Look");
    Run::Scope s(g.run());
    pointer.down({1500, 300}, frame());
    pointer.move({1540, 310}, frame());
    pointer.move({1520, 320}, frame());
    pointer.up({1520, 320}, frame());
    // The swipe is the sum of the moves: 40 - 20 = 20 across and 10 + 10 = 20 down. Unlike the
    // stick's axes, y keeps the layout's downward direction.
    EXPECT_EQ(look->takeSwipe(), (Vec2{20, 20}));
    EXPECT_EQ(look->takeSwipe(), (Vec2{0, 0})) << "taken once";
    EXPECT_EQ(look->knobAxes(), (Vec2{0, 0})) << "the knob stays at rest";
    // x 400 is left of the middle at 960 and the point is on no widget, so the same kind of drag
    // must leave nothing to take.
    pointer.down({400, 700}, frame());
    pointer.move({500, 700}, frame());
    pointer.up({500, 700}, frame());
    EXPECT_EQ(look->takeSwipe(), (Vec2{0, 0}));
    look->setEnabled(false);
    pointer.down({1500, 300}, frame());
    pointer.move({1540, 300}, frame());
    EXPECT_EQ(look->takeSwipe(), (Vec2{0, 0})) << "a disabled joystick takes no swipe";
}

TEST_F(UiFixture, AFingerOffEveryControlTakesTheNearestWithinItsReachButNotThroughADimmer) {
    // Play spans y 480…600; these points lie 30 below it.
    const Vec2 below{960, 630};
    // Like `click`, but with a reach given to the press and none to the release.
    auto tap = [&](float reach) {
        {
            Run::Scope s(g.run());
            pointer.down(below, frame(), reach);
            // The release is 30 below Play as well, yet it must count as a press when the finger
            // took the button on the way down.
            pointer.up(below, frame());
        }
        g.frames(1);
        Lines log = g.takeLog();
        std::erase_if(log, [](const std::string& l) { return l.rfind("ui: ", 0) != 0; });
        return log;
    };
    EXPECT_EQ(tap(0), Lines{}) << "the mouse takes only what it is over";
    // The gap is 30 and a reach of 40 is still too little, so the reach is not compared directly
    // with the distance to the button's edge.
    EXPECT_EQ(tap(40), Lines{}) << "out of a small finger's reach";
    // Locked begins at y 780, 150 below the finger, so Play is the nearer of the two.
    EXPECT_EQ(tap(200), Lines{"ui: play"});
    show("Popup/Dimmer", true);
    // The dimmer lies under the finger, so the press belongs to it and the search for a near
    // control must not go past it.
    EXPECT_EQ(tap(200), Lines{});
}

TEST_F(UiFixture, EachFingerHoldsItsOwnControlAndNoneTakesAStickAnotherHolds) {
    LocalAdService ads;
    DeviceService device;
    // The two services are declared first so that they outlive the input built on them.
    PlayerInput input(g.run(), ads, device);
    auto* stick = g.component<MovementStick>("Canvas/Stick");
    // Sends one pointer event through `PlayerInput`, which keeps the fingers apart by number.
    auto finger = [&](InputEvent::Kind kind, uint8_t number, Vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.finger = number;
        e.at = at;
        input.apply(e);
    };
    using K = InputEvent::Kind;
    const Vec2 pad{100, 980}, pushed{150, 930};
    finger(K::PointerDown, 1, pad);
    finger(K::PointerMove, 1, pushed);
    finger(K::PointerDown, 2, kCentre);
    finger(K::PointerUp, 2, kCentre);
    // The press is delivered by the frame, not by the finger's lift, so the log is read after it.
    g.frames(1);
    EXPECT_EQ(g.takeLog(), Lines{"ui: play"}) << "a second finger presses while the first walks";
    EXPECT_NEAR(stick->knobAxes().x, 0.5f, 1e-4f);
    // Had finger 3 taken the stick, its move would have pulled x to about -0.5 and its lift would
    // have recentred it. Staying at 0.5 rules out both.
    finger(K::PointerDown, 3, pad);
    finger(K::PointerMove, 3, pad + Vec2{-50, 0});
    finger(K::PointerUp, 3, pad);
    EXPECT_NEAR(stick->knobAxes().x, 0.5f, 1e-4f) << "the stick stays with the finger that holds it";
    finger(K::PointerUp, 1, pushed);
    EXPECT_EQ(stick->knobAxes(), (Vec2{0, 0}));

    // Finger 1 was lifted, so its number can take the stick again.
    finger(K::PointerDown, 1, pad);
    finger(K::PointerMove, 1, pushed);
    EXPECT_TRUE(input.anyCaptures());
    // No finger number is set: the event is about the window, and the control held by finger 1
    // must still be let go without a lift.
    InputEvent lost;
    lost.kind = K::FocusLost;
    input.apply(lost);
    EXPECT_EQ(stick->knobAxes(), (Vec2{0, 0})) << "losing the focus lets every finger go";
    EXPECT_FALSE(input.anyCaptures());
}
