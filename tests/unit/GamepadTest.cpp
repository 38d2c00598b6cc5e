// A gamepad plays as the keys do: its buttons and axes reach the actions through the same
// bindings; SDL's game controllers come and go while the game runs (a virtual one stands in
// for a pad here); unplugging or losing the focus lets go of what it held; the prompts show
// the glyphs of the device pressed last.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/ui/Gamepads.h"
#include "engine/ui/PlayerInput.h"
#include "platform/input/Bindings.h"
#include "platform/run/Run.h"

namespace {
// A press and a release differ only in the kind passed in; the fields not set here keep the
// defaults of InputEvent.
InputEvent button(InputEvent::Kind kind, PadButton b) {
    InputEvent e;
    e.kind = kind;
    e.button = b;
    return e;
}

// The value goes in as given, with no rest zone or rounding here, so a test can place an axis just
// where it wants it. Raw SDL values go through padAxisValue, tried in the last test.
InputEvent axis(PadAxis a, float v) {
    InputEvent e;
    e.kind = InputEvent::Kind::AxisMove;
    e.axis = a;
    e.value = v;
    return e;
}

struct PadRig {
    ::Run run;
    LocalAdService ads;
    DeviceService device;
    // Declared after run, ads and device because it is built from them: members are constructed in
    // this order and destroyed in reverse, so the input goes before what it was given.
    PlayerInput input{run, ads, device};
    std::vector<InputEvent> seen;
    PadRig() {
        // The watcher holds this rig's address, so a rig has to stay where it was built; a copied
        // or moved one would still record into the first.
        input.watch([this](const InputEvent& e) { seen.push_back(e); });
    }
    // Tests apply their events first and call this after: the Input queries then answer for the
    // frame just read. A second call with no new event turns a press into a hold.
    void frame() { run.input().read(); }
};
}  // namespace

TEST(Gamepad, ButtonsAndAxesHoldTheirActionsAnAxisByHowFarItIsPushed) {
    PadRig r;
    ::Run::Scope scope(r.run);
    // South is bound to both Use and Confirm, so this one press has to bring two actions down.
    r.input.apply(button(InputEvent::Kind::ButtonDown, PadButton::South));
    // 0.25 shows in ActionAxis as it is, yet leaves Accelerate not held; the stick's -0.8 just
    // below is far enough to hold MoveLeft. The mark lies between the two.
    r.input.apply(axis(PadAxis::RightTrigger, 0.25f));
    r.input.apply(axis(PadAxis::LeftX, -0.8f));
    r.frame();
    EXPECT_TRUE(Input::GetActionDown(Action::Use));
    EXPECT_TRUE(Input::GetActionDown(Action::Confirm));
    EXPECT_FALSE(Input::GetAction(Action::Back));
    EXPECT_FLOAT_EQ(Input::ActionAxis(Action::Brake, Action::Accelerate), 0.25f) << "a trigger half-pressed is half the pedal";
    EXPECT_FALSE(Input::GetAction(Action::Accelerate)) << "short of the mark, the action is not held";
    EXPECT_FLOAT_EQ(Input::ActionAxis(Action::SteerLeft, Action::SteerRight), -0.8f);
    EXPECT_TRUE(Input::GetActionDown(Action::MoveLeft)) << "the stick crossed the mark this frame";
    EXPECT_EQ(Input::LastDevice(), InputDevice::Gamepad);

    // Further out on the same side: the action stays held, but no second down edge may come of it.
    r.input.apply(axis(PadAxis::LeftX, -0.9f));
    r.frame();
    EXPECT_TRUE(Input::GetAction(Action::MoveLeft));
    EXPECT_FALSE(Input::GetActionDown(Action::MoveLeft)) << "down once, as it crossed";
    EXPECT_FALSE(Input::TakeActionDown(Action::Use)) << "the press was in the last frame";

    // The stick and the button let go before the same read, so both up edges belong to one frame.
    r.input.apply(axis(PadAxis::LeftX, 0));
    r.input.apply(button(InputEvent::Kind::ButtonUp, PadButton::South));
    r.frame();
    EXPECT_TRUE(Input::GetActionUp(Action::MoveLeft));
    EXPECT_TRUE(Input::GetActionUp(Action::Use));
    EXPECT_EQ(Input::ActionAxis(Action::SteerLeft, Action::SteerRight), 0.0f);

    // A key with the stick: the key is all the way.
    r.input.apply(axis(PadAxis::LeftY, -0.3f));
    // LeftY at -0.3 alone would be 0.3 forward, since up is negative on the stick; W makes it the
    // full 1.0 and not 1.3. The key is queued after the push, which makes the keyboard the last
    // device.
    r.run.input().queueKey(Key::W, true);
    r.frame();
    EXPECT_EQ(Input::ActionAxis(Action::MoveBack, Action::MoveForward), 1.0f);
    EXPECT_EQ(Input::LastDevice(), InputDevice::Keyboard) << "the key came after the light push";
}

TEST(Gamepad, ARemappedButtonActsAndTheOldOneNoLonger) {
    PadRig r;
    ::Run::Scope scope(r.run);
    auto remapped = std::make_shared<Bindings>(Bindings::defaults());
    // Taken from the present binding and changed in its buttons alone, so whatever else is bound
    // to Use stays as it was.
    ActionBinding use = remapped->of(Action::Use);
    use.buttons = {PadButton::West};
    remapped->bind(Action::Use, use);
    r.run.services().provide(remapped);
    r.input.apply(button(InputEvent::Kind::ButtonDown, PadButton::South));
    r.frame();
    EXPECT_FALSE(Input::GetAction(Action::Use));
    EXPECT_TRUE(Input::GetAction(Action::Confirm)) << "the other actions keep their buttons";
    // South is still held here, so the down edge of Use can only come from West.
    r.input.apply(button(InputEvent::Kind::ButtonDown, PadButton::West));
    r.frame();
    EXPECT_TRUE(Input::GetActionDown(Action::Use));
}

TEST(Gamepad, UnpluggingOrLosingTheFocusLetsGoOfEverythingThePadHeld) {
    // Each way of letting go gets a rig of its own, so nothing held or seen in the first round
    // counts in the second.
    for (InputEvent::Kind letGo : {InputEvent::Kind::PadGone, InputEvent::Kind::FocusLost}) {
        PadRig r;
        ::Run::Scope scope(r.run);
        r.input.apply(button(InputEvent::Kind::ButtonDown, PadButton::Start));
        r.input.apply(axis(PadAxis::RightTrigger, 1));
        // The same value again. The watcher has then heard two events, the Start press and the
        // first trigger move, not three.
        r.input.apply(axis(PadAxis::RightTrigger, 1));
        EXPECT_EQ(r.seen.size(), 2u) << "an axis that does not move is no input";
        // The press gets a frame of its own, so that the release shows as an up edge in the next
        // one.
        r.frame();
        InputEvent e;
        e.kind = letGo;
        r.input.apply(e);
        r.frame();
        EXPECT_TRUE(Input::GetPadButtonUp(PadButton::Start));
        EXPECT_EQ(Input::GetPadAxis(PadAxis::RightTrigger), 0.0f);
        EXPECT_FALSE(r.input.holds(PadButton::Start));
        e.kind = InputEvent::Kind::PadGone;
        const size_t before = r.seen.size();
        // Also after FocusLost: that already emptied the pad's state, so the unplugging that
        // follows has nothing to tell the watcher.
        r.input.apply(e);
        EXPECT_EQ(r.seen.size(), before) << "nothing left to let go of";
    }
}

TEST(Gamepad, PromptsShowTheGlyphOfTheDevicePressedLast) {
    ::Run run;
    ::Run::Scope scope(run);
    // promptFor is asked for a given device here, so no press is needed first; the glyphs come
    // from the bindings of the run in scope.
    EXPECT_EQ(promptFor(Action::Use, InputDevice::Keyboard), "Space");
    EXPECT_EQ(promptFor(Action::EnterExit, InputDevice::Keyboard), "F");
    EXPECT_EQ(promptFor(Action::Pause, InputDevice::Keyboard), "Esc");
    EXPECT_EQ(promptFor(Action::Use, InputDevice::Gamepad), "A");
    EXPECT_EQ(promptFor(Action::EnterExit, InputDevice::Gamepad), "Y");
    EXPECT_EQ(promptFor(Action::Pause, InputDevice::Gamepad), "Start");
    EXPECT_EQ(promptFor(Action::Accelerate, InputDevice::Gamepad), "RT");
    EXPECT_EQ(promptFor(Action::Fullscreen, InputDevice::Gamepad), "") << "no pad button does it";
}

// SDL's virtual game controller: plugged in, its buttons and sticks become the game's input;
// unplugged, what it held goes up.
TEST(Gamepad, ASdlControllerPluggedInPlaysAndUnpluggedLetsGo) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) GTEST_SKIP() << SDL_GetError();
    PadRig r;
    {
        // Lives in an inner block so that it is destroyed before SDL_Quit at the end.
        Gamepads pads;
        // One turn of the event loop: SDL gathers what changed on its devices, the queue is
        // emptied to the last event, and the input events that handle() makes of each go straight
        // to the rig's input.
        const auto pump = [&] {
            SDL_PumpEvents();
            for (SDL_Event e; SDL_PollEvent(&e);) pads.handle(e, [&](const InputEvent& in) { r.input.apply(in); });
        };
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        // The pad has to be taken up before the next lines: SDL_JoystickFromInstanceID finds only
        // joysticks that are open, and it is the added event handled here that gets this one
        // opened.
        pump();
        ASSERT_EQ(pads.plugged(), 1u);
        SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(stick, nullptr);
        // These calls only store the state of the virtual pad; SDL turns it into events at the
        // next pump.
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
        SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
        // 3000 of 32767 is about 0.09, which has to come out as no turn at all.
        SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 3000);  // within the rest
        pump();
        {
            ::Run::Scope scope(r.run);
            r.frame();
            EXPECT_TRUE(Input::GetActionDown(Action::Back));
            EXPECT_TRUE(Input::GetActionDown(Action::DanceLeft));
            EXPECT_EQ(Input::ActionAxis(Action::MoveBack, Action::MoveForward), 1.0f);
            EXPECT_EQ(Input::ActionAxis(Action::TurnLeft, Action::TurnRight), 0.0f);
        }
        ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
        // Only now does the removal reach Gamepads as an event; until this pump the pad still
        // counts as plugged.
        pump();
        EXPECT_EQ(pads.plugged(), 0u);
        ::Run::Scope scope(r.run);
        r.frame();
        EXPECT_TRUE(Input::GetActionUp(Action::Back));
        EXPECT_EQ(Input::ActionAxis(Action::MoveBack, Action::MoveForward), 0.0f);
        EXPECT_FALSE(r.input.holds(PadButton::East));
    }
    SDL_Quit();
}

TEST(Gamepad, AnAxisRestsNearItsMiddleAndKeepsToAHundredth) {
    EXPECT_EQ(padAxisValue(PadAxis::LeftX, 4000), 0.0f);
    // The raw range is lopsided: -32768 over 32767 would be -1.00003, yet both ends have to give
    // exactly 1 in size.
    EXPECT_EQ(padAxisValue(PadAxis::LeftX, -32768), -1.0f);
    EXPECT_EQ(padAxisValue(PadAxis::LeftX, 32767), 1.0f);
    // 16384 over 32767 is 0.50002, too far from 0.5 for EXPECT_FLOAT_EQ, which allows four units
    // in the last place; kept to a hundredth it is 0.5.
    EXPECT_FLOAT_EQ(padAxisValue(PadAxis::RightTrigger, 16384), 0.5f);
    EXPECT_EQ(padAxisValue(PadAxis::RightTrigger, 1000), 0.0f);
}
