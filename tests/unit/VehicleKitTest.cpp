// The vehicle kit's car on the raycast vehicle: it drives, brakes, steers and stays on its
// wheels, moves only while it may be controlled, and says what is wrong with its data. Its
// camera follows it, its dashboard shows it, and its on-screen pedals drive it under the mouse.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/UiPointer.h"
#include "engine/ui/UiScene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UILayer.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarDashboard.h"
#include "tests/support/PhysicsSteps.h"
#include "tests/support/TestGame.h"

using Lines = std::vector<std::string>;

namespace {
// A car on a wide yard, flat unless tilted; `extra` adds objects to the scene.
std::string yard(const std::string& extra, const std::string& tilt) {
    return R"({"objects": [
  {"name": "Ground", "position": [0, -0.5, 0], "rotation": )" + tilt + R"(, "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Car", "components": [
    {"type": "BoxCollider", "size": [1.8, 0.8, 4], "center": [0, 0.8, 0]},
    {"type": "Rigidbody", "mass": 1200},
    {"type": "CarController", "wheels": [
      {"wheel": "./FL", "steers": true}, {"wheel": "./FR", "steers": true},
      {"wheel": "./RL", "drives": true}, {"wheel": "./RR", "drives": true}]}],
   "children": [
    {"name": "FL", "position": [-0.8, 0.35, 1.3], "rotation": [0, 0, 90]}, {"name": "FR", "position": [0.8, 0.35, 1.3], "rotation": [0, 0, 90]},
    {"name": "RL", "position": [-0.8, 0.35, -1.3], "rotation": [0, 0, 90]}, {"name": "RR", "position": [0.8, 0.35, -1.3], "rotation": [0, 0, 90]}]})" +
           extra + "]}";
}

struct Yard {
    TestGame g;
    SceneObject* car = nullptr;
    CarController* controller = nullptr;
    // A car with its engine running, under control unless `parked`.
    explicit Yard(bool parked = false, const std::string& extra = "", const std::string& tilt = "[0, 0, 0]") {
        g.load(yard(extra, tilt));
        car = g.find("Car");
        controller = g.component<CarController>("Car");
        controller->canControl = !parked;
        controller->engineRunning = true;
        settle();
    }
    void settle() { physicsSteps(g, 50); }
    void key(Key k, bool down) { g.run().input().queueKey(k, down); }
    void seconds(double s) { physicsSteps(g, static_cast<int>(s / kPhysicsStep + 0.5)); }
    float uprightness() const { return dot(car->rotation() * Vec3::up(), Vec3::up()); }
};
}  // namespace

TEST(VehicleKit, TheEngineDrivesItForwardAndTheBrakeStopsIt) {
    Yard y;
    // It rests on its wheels where the scene put them, level.
    EXPECT_NEAR(y.car->position().y, 0, 0.02);
    EXPECT_NEAR(y.uprightness(), 1, 1e-4);
    EXPECT_NEAR(y.g.find("Car/FL")->localPosition().y, 0.35f, 0.02);
    y.key(Key::W, true);
    y.seconds(3);
    // 4000 N on 1200 kg: about 3.3 m/s each second, straight ahead.
    EXPECT_NEAR(y.controller->forwardSpeed, 10, 0.5);
    EXPECT_NEAR(y.controller->speed, y.controller->forwardSpeed, 0.05);
    EXPECT_NEAR(y.car->position().z, 15, 1);
    EXPECT_NEAR(y.car->position().x, 0, 0.05);
    y.key(Key::W, false);
    y.key(Key::S, true);
    const float from = y.car->position().z;
    int steps = 0;
    while (y.controller->forwardSpeed > 0.5f && steps < 200) {
        physicsSteps(y.g, 1);
        ++steps;
    }
    // 9000 N of brake: about 7.5 m/s each second, so some 7 m from 10 m/s.
    EXPECT_LT(steps * kPhysicsStep, 1.6);
    EXPECT_NEAR(y.car->position().z - from, 6.7, 1);
    // Held on, the same key reverses once the car has stopped; released, the car rolls to rest.
    y.seconds(1);
    EXPECT_LT(y.controller->forwardSpeed, -0.5f);
    y.key(Key::S, false);
    y.seconds(3);
    EXPECT_LT(y.controller->speed, 0.05f);
}

TEST(VehicleKit, WithoutControlOrEngineTheKeysDoNotMoveIt) {
    Yard y(true);
    const Vec3 parked = y.car->position();
    y.key(Key::W, true);
    y.key(Key::D, true);
    y.seconds(2);
    EXPECT_LT(distance(y.car->position(), parked), 0.01f);
    EXPECT_LT(y.controller->speed, 0.05f);
    // Control without the engine: steering, but no drive.
    y.controller->canControl = true;
    y.controller->engineRunning = false;
    y.seconds(1);
    EXPECT_LT(distance(y.car->position(), parked), 0.01f);
    EXPECT_GT(y.controller->command().steerDegrees, 10);
    y.g.call("Car", "StartEngine");
    EXPECT_TRUE(y.controller->engineRunning);
    y.seconds(1);
    EXPECT_GT(y.controller->forwardSpeed, 2);
}

TEST(VehicleKit, ParkedOrStoppedOnASlopeItStaysPut) {
    // Across a slope and along one: Bullet's tyres alone would let it creep down either.
    for (const char* tilt : {"[0, 0, 8]", "[8, 0, 0]"}) {
        Yard y(true, "", tilt);
        const Vec3 parked = y.car->position();
        y.seconds(5);
        EXPECT_LT(distance(y.car->position(), parked), 0.005f) << tilt;
        EXPECT_LT(y.controller->speed, 0.02f) << tilt;
        // Driven off and stopped, then no pedal down: it holds there.
        y.controller->canControl = true;
        y.key(Key::W, true);
        y.seconds(0.5);
        y.key(Key::W, false);
        y.key(Key::S, true);
        while (y.controller->forwardSpeed > 0.3f) physicsSteps(y.g, 1);
        y.key(Key::S, false);
        y.seconds(1);
        const Vec3 stopped = y.car->position();
        y.seconds(3);
        EXPECT_LT(distance(y.car->position(), stopped), 0.005f) << tilt;
    }
}

TEST(VehicleKit, ItTurnsRightWithoutTippingOrSinking) {
    Yard y;
    y.key(Key::W, true);
    y.seconds(2.4);  // about 8 m/s
    y.key(Key::D, true);
    float leastUpright = 1, lowest = 1, highest = -1;
    for (int i = 0; i < 150; ++i) {
        physicsSteps(y.g, 1);
        leastUpright = std::min(leastUpright, y.uprightness());
        lowest = std::min(lowest, y.car->position().y);
        highest = std::max(highest, y.car->position().y);
    }
    EXPECT_GT(leastUpright, 0.97f);  // leans less than 14 degrees
    EXPECT_GT(lowest, -0.1f);
    EXPECT_LT(highest, 0.2f);
    // A right turn: the heading swings from +z toward +x, well round.
    const Vec3 heading = y.car->forward();
    EXPECT_TRUE(heading.x > 0.5f || heading.z < 0) << toText(heading);
    // The front wheels' axles turn right with the steering, the rear ones' stay across the car
    // (a wheel's own up is its axle); every wheel rolls about its axle.
    auto axle = [&](const char* wheel) { return y.g.find(wheel)->localRotation() * Vec3::up(); };
    EXPECT_GT(axle("Car/FL").z, 0.1f) << toText(axle("Car/FL"));
    EXPECT_NEAR(axle("Car/RL").z, 0, 1e-4) << toText(axle("Car/RL"));
    const Quat rolling = y.g.find("Car/RL")->localRotation();
    physicsSteps(y.g, 1);
    EXPECT_LT(std::abs(dot(rolling * Vec3::forward(), y.g.find("Car/RL")->localRotation() * Vec3::forward())), 0.9999f);
}

TEST(VehicleKit, BadDataIsAnErrorLineAndTheCarTakesItsSetupAgain) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Loose", "position": [3, 0, 0]},
      {"name": "Cart", "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "bodyType": "Kinematic"},
        {"type": "CarController", "wheels": [{"wheel": "Loose"}]}]}]})");
    physicsSteps(g, 3);
    EXPECT_EQ(g.takeLog(), (Lines{"error: CarController on Cart: wheels[0] is not a child object of the car; the car goes without it",
                                  "error: CarController on Cart: the car needs a dynamic Rigidbody with a solid collider on its object; "
                                  "it stands still until then"}));

    Yard y;
    y.g.takeLog();
    y.controller->wheelRadius = 0.45f;  // the wheels grow from the same centres: the car rises
    y.settle();
    EXPECT_NEAR(y.car->position().y, 0.1f, 0.02);
    EXPECT_EQ(y.g.takeLog(), Lines{});
}

TEST(VehicleKit, TheCameraFollowsBehindOrOnTheBonnetAndTheDashboardShowsTheCar) {
    Yard y(false, R"(,
      {"name": "CarView", "components": [{"type": "Camera"}, {"type": "CarCamera", "target": "Car"}]},
      {"name": "Dash", "components": [{"type": "CarDashboard", "speedText": "./Speed", "engineText": "./Engine"}],
       "children": [{"name": "Speed", "components": [{"type": "Text"}]}, {"name": "Engine", "components": [{"type": "Text"}]}]})");
    SceneObject* view = y.g.find("CarView");
    y.g.frames(1);
    // Behind and above, looking down at the car.
    EXPECT_NEAR(distance(view->position(), y.car->position() + Vec3{0, 2.6f, -6.5f}), 0, 0.05);
    EXPECT_GT(dot(view->forward(), Vec3::forward()), 0.9f);
    EXPECT_LT(view->forward().y, 0);
    // Driving off, the view lags behind, then catches up.
    y.key(Key::W, true);
    y.seconds(2);
    y.g.frames(1);
    const float behind = y.car->position().z - view->position().z;
    EXPECT_GT(behind, 6.6f);
    y.key(Key::W, false);
    y.controller->canControl = false;  // parked: the brakes hold it
    y.seconds(2);
    y.g.frames(120);
    EXPECT_NEAR(y.car->position().z - view->position().z, 6.5f, 0.05);
    // The switch key puts it on the bonnet, looking ahead with the car; again, back behind.
    y.key(Key::C, true);
    y.g.frames(1);
    EXPECT_NEAR(distance(view->position(), y.car->position() + y.car->rotation() * Vec3{0, 1.3f, 0.95f}), 0, 0.01);
    EXPECT_GT(dot(view->forward(), y.car->forward()), 0.999f);
    auto* camera = y.g.component<CarCamera>("CarView");
    camera->SetDefaultMode();
    EXPECT_EQ(camera->mode, CarCameraMode::Chase);

    {
        Run::Scope s(y.g.run());
        y.g.component<CarDashboard>("Dash")->TakeVehicle(y.car);
    }
    y.controller->canControl = true;
    y.key(Key::W, true);
    y.seconds(3);  // 10 m/s
    EXPECT_EQ(y.g.component<Text>("Dash/Speed")->text, "36 km/h");
    EXPECT_EQ(y.g.component<Text>("Dash/Engine")->text, "Engine on");
    y.controller->engineRunning = false;
    y.g.frames(1);
    EXPECT_EQ(y.g.component<Text>("Dash/Engine")->text, "Engine off");
}

TEST(VehicleKit, ThePedalsUnderTheMouseDriveItWhileTheVehicleLayerShows) {
    // The throttle pedal at the layout's centre, the left steering button at the left edge.
    Yard y(false, R"(,
      {"name": "Vehicle", "components": [
        {"type": "UILayer"},
        {"type": "CarControls", "throttle": "./Go", "brake": "./Brake", "steerLeft": "./Left", "steerRight": "./Right"}],
       "children": [
        {"name": "Go", "components": [{"type": "UIRect", "size": [200, 200]}, {"type": "Image", "sprite": "button"}, {"type": "CarPedal"}]},
        {"name": "Brake", "components": [{"type": "UIRect", "position": [0, 300], "size": [200, 200]}, {"type": "Image"}, {"type": "CarPedal"}]},
        {"name": "Left", "components": [{"type": "UIRect", "anchor": [0, 0.5], "pivot": [0, 0.5], "size": [200, 200]}, {"type": "Image"}, {"type": "CarPedal"}]},
        {"name": "Right", "components": [{"type": "UIRect", "position": [0, -300], "size": [200, 200]}, {"type": "Image"}, {"type": "CarPedal"}]}]})");
    auto* controls = y.g.component<CarControls>("Vehicle");
    y.controller->controls = controls;
    UiFrame frame;
    UiPointer pointer;
    auto down = [&](Vec2 at) {
        Run::Scope s(y.g.run());
        collectUi(y.g.run(), frame);
        pointer.down(at, frame);
    };
    auto input = [&] {
        Run::Scope s(y.g.run());
        return controls->read();
    };
    down({960, 540});
    EXPECT_EQ(input().throttle, 1);
    y.seconds(1);
    EXPECT_GT(y.controller->forwardSpeed, 2);
    {
        Run::Scope s(y.g.run());
        pointer.up({960, 540}, frame);
    }
    EXPECT_EQ(input().throttle, 0);
    down({100, 540});
    EXPECT_EQ(input().steer, -1);
    // With the layer off, the pedals and the keys give nothing.
    y.key(Key::W, true);
    y.g.frames(1);
    {
        Run::Scope s(y.g.run());
        y.g.find("Vehicle")->GetComponent<UILayer>()->setEnabled(false);
    }
    EXPECT_EQ(input().throttle, 0);
    EXPECT_EQ(input().steer, 0);
}

// With toggles for holds a tap of a pedal's key keeps it down until the next tap of either
// pedal; a tap on the pedal's button does the same.
TEST(VehicleKit, WithTogglesForHoldsAPressLatchesAPedal) {
    Yard y(false, R"(,
      {"name": "Vehicle", "components": [
        {"type": "UILayer"},
        {"type": "CarControls", "throttle": "./Go", "brake": "./Brake"}],
       "children": [
        {"name": "Go", "components": [{"type": "UIRect", "size": [200, 200]}, {"type": "Image", "sprite": "button"}, {"type": "CarPedal"}]},
        {"name": "Brake", "components": [{"type": "UIRect", "position": [0, 300], "size": [200, 200]}, {"type": "Image"}, {"type": "CarPedal"}]}]})");
    auto* controls = y.g.component<CarControls>("Vehicle");
    {
        Run::Scope s(y.g.run());
        PlayerSettings settings = Preferences::Get();
        settings.reading.toggleHolds = true;
        Preferences::Set(settings);
    }
    auto throttle = [&] {
        Run::Scope s(y.g.run());
        return controls->read().throttle;
    };
    auto tap = [&](Key k) {
        y.key(k, true);
        y.g.frames(1);
        y.key(k, false);
        y.g.frames(1);
    };
    tap(Key::W);
    EXPECT_EQ(throttle(), 1) << "the throttle stays down after the key is up";
    y.g.frames(10);
    EXPECT_EQ(throttle(), 1);
    tap(Key::S);
    EXPECT_EQ(throttle(), -1) << "the brake takes over";
    tap(Key::S);
    EXPECT_EQ(throttle(), 0) << "a second tap lets it up";
    UiFrame frame;
    UiPointer pointer;
    {
        Run::Scope s(y.g.run());
        collectUi(y.g.run(), frame);
        pointer.down({960, 540}, frame);
    }
    y.g.frames(1);
    {
        Run::Scope s(y.g.run());
        pointer.up({960, 540}, frame);
    }
    y.g.frames(1);
    EXPECT_EQ(throttle(), 1) << "a tap on the throttle's button latches it too";
}
