#pragma once
// The car of the vehicle kit. A dynamic Rigidbody with a solid collider on the same object is
// its chassis, and the physics back end runs it as a raycast vehicle: a ray and a spring per
// wheel. Each physics step the driver's input becomes drive, brake and steering: forward
// drives (or brakes while the car rolls backwards), back brakes (or reverses once the car has
// nearly stopped), left and right steer, less at speed. Pulling away from a standstill the
// drive lasts a moment even when the pedal is only tapped. Input counts only while `canControl`
// is set; without it the brakes hold the car. The engine pushes only while it runs, and the
// message "StartEngine" starts it.
//
// The wheels are child objects of the car, placed in the scene where they rest under the
// car's weight; the ones that steer turn with the steering, and every wheel spins with the
// road and rides its spring.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/vehicle/CarControls.h"

struct CarWheel {
    static constexpr const char* kTypeName = "CarWheel";
    Ref<SceneObject> wheel;
    bool steers = false;
    bool drives = false;
    static void describe(RecordTable<CarWheel>& t) {
        t.field("wheel", &CarWheel::wheel, "the wheel's object, a child of the car, where it rests under the car's weight")
            .field("steers", &CarWheel::steers, "it turns with the steering")
            .field("drives", &CarWheel::drives, "the engine pushes through it");
    }
};

class CarController : public Component {
    BUSY_COMPONENT(CarController)
public:
    float engineForce = 4000;        // newtons at full throttle, shared by the driven wheels
    float brakeForce = 9000;         // newtons with the brake full on, shared by every wheel
    float maxSpeed = 16;             // metres per second forward; a third of it in reverse
    float maxSteerAngle = 32;        // degrees, at walking pace
    float steerSpeed = 120;          // degrees per second the wheels turn toward the driver's aim
    float wheelRadius = 0.35f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30;  // spring force per metre of compression, per kilogram of car
    float suspensionDamping = 4;
    float wheelGrip = 1.5f;          // the largest sideways force of a tyre, over the load on it
    float rollInfluence = 0.1f;      // how much of the tyres' sideways push rolls the body (1: all)
    std::vector<CarWheel> wheels;
    Ref<CarControls> controls;       // the vehicle control layer; the keyboard alone when unset

    bool canControl = false;
    bool engineRunning = false;
    float speed = 0;         // metres per second, as the last physics step left it
    float forwardSpeed = 0;  // the same along the car's heading: negative while reversing

    void StartEngine() { engineRunning = true; }

    // What the car asks of the physics in this step.
    struct Command {
        float drive = 0;         // newtons, shared by the driven wheels; negative reverses
        float brake = 0;         // newtons, shared by every wheel
        float steerDegrees = 0;  // of the steering wheels, to the right
        bool hold = false;       // parked, or stopped with no pedal down: the brakes hold it on a slope
    };
    const Command& command() const { return command_; }

    // A wheel as the car was built: its object's place and turn in the car at the first run.
    struct Mount {
        Ref<SceneObject> wheel;
        Vec3 rest;
        Quat restRotation;
        bool steers = false;
        bool drives = false;
    };
    const std::vector<Mount>& mounts() const { return mounts_; }
    // How far the springs give under the car's own weight, shared alike by the wheels.
    float restingCompression() const;

    // Written by the physics after each step, one per mount.
    struct WheelPose {
        float suspensionLength = 0;
        float steerDegrees = 0;
        float spinDegrees = 0;  // rolling forward turns it up
    };
    std::vector<WheelPose>& wheelPoses() { return poses_; }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onRemove() override;
    void fixedUpdate() override;
    void update() override;  // the wheels' objects follow their poses

private:
    DriverInput input() const;
    // From a standstill a pedal's drive lasts at least a moment, whatever the pedal does after.
    void pullAway(DriverInput& in);

    Command command_;
    std::vector<Mount> mounts_;
    std::vector<WheelPose> poses_;
    float lastPedal_ = 0;      // the throttle of the last step
    float pullAwayLeft_ = 0;   // seconds the pulling away still drives
    float pullAwayPedal_ = 0;  // the throttle it drives with
};
