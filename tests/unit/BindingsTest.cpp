// What the keys mean: the one table of actions and their keys, the actions as a frame's input
// has them, a run's own bindings in place of the defaults, and buttons pressed by the keys of
// their shortcut actions.
#include <gtest/gtest.h>

#include <memory>

#include "platform/input/Bindings.h"
#include "platform/run/Run.h"
#include "platform/ui/Button.h"
#include "tests/support/TestGame.h"

using Keys = std::vector<Key>;
using Lines = std::vector<std::string>;

TEST(Bindings, EveryActionHasADefaultKeyAndANameThatReadsBack) {
    // The loop relies on the actions being numbered from 0 without gaps, with Count last. An
    // action added without a name or a default key fails here, and the trace names it.
    for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
        const Action a = static_cast<Action>(i);
        SCOPED_TRACE(actionName(a));
        EXPECT_EQ(actionFromName(actionName(a)), a);
        EXPECT_FALSE(Bindings::defaults().of(a).keys.empty());
    }
    EXPECT_EQ(actionFromName("use"), std::nullopt) << "names are exact";
    EXPECT_EQ(actionFromName("escape"), std::nullopt) << "a key is no action";
    // Choices are numbered from 1, as their keys are: 7 gives Choice7, not the eighth.
    EXPECT_STREQ(actionName(choiceAction(7)), "Choice7");
}

TEST(Bindings, TheDefaultsAreTheGameKeys) {
    // Key lists are compared in order, so {W, Up} is not the same as {Up, W}. One key may serve
    // several actions: Escape is in both Pause and Back, E in both TurnRight and Use.
    const struct {
        Action action;
        Keys keys;
    } cases[] = {
        {Action::MoveForward, {Key::W, Key::Up}},  {Action::Accelerate, {Key::W, Key::Up}}, {Action::SteerLeft, {Key::A, Key::Left}},
        {Action::TurnLeft, {Key::Q}},              {Action::TurnRight, {Key::E}},           {Action::SwitchView, {Key::C}},
        {Action::EnterExit, {Key::F}},             {Action::Use, {Key::Space, Key::E}},     {Action::Pause, {Key::Escape, Key::P}},
        {Action::Back, {Key::Escape}},             {Action::Confirm, {Key::Enter}},         {Action::DanceLeft, {Key::Left}},
        {Action::Choice1, {Key::Digit1}},          {Action::Choice9, {Key::Digit9}},        {Action::DebugFail, {Key::Digit0}},
        {Action::Fullscreen, {Key::F11}},          {Action::DebugOverlay, {Key::F1}},       {Action::Inspector, {Key::F2}},
    };
    for (auto& c : cases) EXPECT_EQ(Bindings::defaults().of(c.action).keys, c.keys) << actionName(c.action);
}

TEST(Bindings, ActionsReadThisFramesKeysThroughTheRunsBindings) {
    ::Run run;
    ::Run::Scope scope(run);
    // A queued key counts once read() has run, and each read() begins a new frame of input. That
    // is why a key queued in one call is held, but no longer "down", after the next.
    auto frame = [&](Key k, bool down) {
        run.input().queueKey(k, down);
        run.input().read();
    };
    frame(Key::Up, true);
    EXPECT_TRUE(Input::GetAction(Action::MoveForward));
    EXPECT_TRUE(Input::GetActionDown(Action::Accelerate));
    // The first action pulls towards -1 and the second towards 1; with both held they cancel to 0.
    EXPECT_EQ(Input::ActionAxis(Action::MoveBack, Action::MoveForward), 1.0f);
    EXPECT_FALSE(Input::GetAction(Action::MoveBack));
    frame(Key::Down, true);
    EXPECT_EQ(Input::ActionAxis(Action::MoveBack, Action::MoveForward), 0.0f) << "both held";
    EXPECT_FALSE(Input::GetActionDown(Action::MoveForward)) << "down only in its frame";
    frame(Key::Up, false);
    EXPECT_TRUE(Input::GetActionUp(Action::MoveForward));
    EXPECT_EQ(Input::ActionAxis(Action::MoveBack, Action::MoveForward), -1.0f);

    // A run given its own bindings (a player's remapping) reads those.
    auto remapped = std::make_shared<Bindings>(Bindings::defaults());
    // bind replaces the action's whole key list instead of adding to it. The copy started from the
    // defaults, so other actions are untouched.
    remapped->bind(Action::MoveBack, {{Key::K}});
    // The new bindings count at once, without another read(): actions are looked up when asked
    // for. The Down key is still held here, so MoveBack turning false comes from the binding,
    // while Brake still answers to the same key.
    run.services().provide(remapped);
    EXPECT_FALSE(Input::GetAction(Action::MoveBack)) << "down is no longer bound to it";
    EXPECT_TRUE(Input::GetAction(Action::Brake)) << "the other actions keep their keys";
    frame(Key::K, true);
    EXPECT_TRUE(Input::GetActionDown(Action::MoveBack));
}

TEST(Bindings, TakingAnActionTakesEachOfItsKeysThatWentDown) {
    ::Run run;
    ::Run::Scope scope(run);
    // Both of Pause's keys go down in the same frame, so one take has to use up both. Otherwise
    // the second key would trigger Pause again.
    run.input().queueKey(Key::Escape, true);
    run.input().queueKey(Key::P, true);
    run.input().read();
    EXPECT_TRUE(Input::TakeActionDown(Action::Pause));
    EXPECT_FALSE(Input::TakeActionDown(Action::Pause)) << "taken once";
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::P));
    EXPECT_FALSE(Input::GetActionDown(Action::Back)) << "Escape was taken for every action";
}

namespace {
// Two layers of buttons: the popup's "Back" over the HUD's, a button of two actions, one of a
// choice.
const char* kButtons = R"({"objects": [
  {"name": "Hud", "components": [{"type": "UILayer", "sortOrder": 0}], "children": [
    {"name": "Close", "components": [{"type": "Button", "shortcut": "Back",
      "onClick": [{"target": "Log", "component": "Probe", "operation": "Say", "argument": "hud back"}]}]},
    {"name": "Pick", "components": [{"type": "Button", "shortcut": "Choice2",
      "onClick": [{"target": "Log", "component": "Probe", "operation": "Say", "argument": "picked"}]}]}]},
  {"name": "Popup", "components": [{"type": "UILayer", "sortOrder": 5}], "children": [
    {"name": "No", "components": [{"type": "Button", "shortcut": ["No", "Back"],
      "onClick": [{"target": "Log", "component": "Probe", "operation": "Say", "argument": "popup no"}]}]}]},
  {"name": "Log", "components": [{"type": "Probe", "label": "log"}]}]})";

// The key is released in a frame of its own, so that a later press of the same key goes down
// afresh. The log is taken after both frames, so a button that fired on release as well would show
// up as a second line.
Lines pressed(TestGame& g, Key k) {
    g.run().input().queueKey(k, true);
    g.frames(1);
    g.run().input().queueKey(k, false);
    g.frames(1);
    return g.takeLog();
}
}  // namespace

TEST(Bindings, AButtonIsPressedByTheKeysOfItsShortcutActionsTheTopmostTakingEachKey) {
    TestGame g;
    g.load(kButtons);
    g.frames(1);
    g.takeLog();
    EXPECT_EQ(pressed(g, Key::Escape), (Lines{"log: popup no"})) << "Back's key: the popup's button is on top";
    EXPECT_EQ(pressed(g, Key::N), (Lines{"log: popup no"}));
    // The popup lies on top but has no button for this key, so the press reaches the HUD's button
    // below.
    EXPECT_EQ(pressed(g, Key::Digit2), (Lines{"log: picked"}));
    {
        ::Run::Scope scope(g.run());
        g.find("Popup")->SetActive(false);
    }
    EXPECT_EQ(pressed(g, Key::Escape), (Lines{"log: hud back"})) << "with the popup gone, the HUD's takes it";

    // The buttons were loaded before this change. Their shortcuts name actions, not keys, so the
    // same button stops answering to Escape and answers to B without a reload.
    auto remapped = std::make_shared<Bindings>(Bindings::defaults());
    remapped->bind(Action::Back, {{Key::B}});
    g.run().services().provide(remapped);
    EXPECT_EQ(pressed(g, Key::Escape), Lines{});
    EXPECT_EQ(pressed(g, Key::B), (Lines{"log: hud back"}));
}

TEST(Bindings, AShortcutNamesActionsAndAKeyNameIsRefused) {
    TestGame g;
    // The scene is only written here, not loaded, so that tryLoad can return the refusal as text
    // instead of failing the test as load would.
    g.writeScene("KeyName", R"({"objects": [{"name": "B", "components": [{"type": "Button", "shortcut": "escape"}]}]})");
    std::string error;
    EXPECT_FALSE(g.tryLoad("KeyName", &error));
    EXPECT_NE(error.find("expected an action name (platform/input/Bindings.h), got \"escape\""), std::string::npos) << error;
}
