/*
 * Turns the driver's input into drive, brake and steering commands, and poses the wheel objects.
 * start() builds mounts_ from the scene's wheel list, sizes poses_ to match and only then joins
 * the car to VehiclePhysics. fixedUpdate() works out a fresh command_ from the input and
 * forwardSpeed; it applies no force itself. update() sets the wheels from poses_, which shares its
 * indices with mounts_, not with the scene's list, as a rejected wheel is left out of both.
 */
#include "platform/vehicle/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/vehicle/VehiclePhysics.h"

namespace {
constexpr float kGravity = 9.81f;
constexpr float kTurnaroundSpeed = 0.5f;  // below it, back means reverse and forward means drive
constexpr float kCoastBrake = 0.1f;       // of the brake: rolling resistance with no pedal down
constexpr float kReverseShare = 0.5f;     // of the engine force when reversing
constexpr float kSteerFalloffSpeed = 12;  // metres per second at which the steering halves
// Pulling away from a standstill the drive takes at least this long, as a clutch bites: a tap
// of the pedal moves the car on a little rather than rocking it where it stands.
constexpr float kPullAwaySeconds = 0.3f;
}  // namespace

void CarController::describe(Describe<CarController>& d) {
    d.field("engineForce", &CarController::engineForce, "newtons at full throttle, shared by the driven wheels")
        .field("brakeForce", &CarController::brakeForce, "newtons with the brake full on, shared by every wheel")
        .field("maxSpeed", &CarController::maxSpeed, "metres per second forward above which the engine stops pushing; a third of it in reverse")
        .field("maxSteerAngle", &CarController::maxSteerAngle, "degrees the steering wheels turn at walking pace; less at speed")
        .field("steerSpeed", &CarController::steerSpeed, "degrees per second the wheels turn toward the driver's aim")
        .field("wheelRadius", &CarController::wheelRadius, "metres")
        .field("suspensionRestLength", &CarController::suspensionRestLength, "metres of spring with no load on it")
        .field("suspensionStiffness", &CarController::suspensionStiffness, "spring force per metre of compression, per kilogram of car")
        .field("suspensionDamping", &CarController::suspensionDamping, "how fast the springs settle")
        .field("wheelGrip", &CarController::wheelGrip, "the largest sideways force of a tyre over the load on it")
        .field("rollInfluence", &CarController::rollInfluence, "how much of the tyres' sideways push rolls the body (1: all)")
        .field("wheels", &CarController::wheels, "the wheels, each a child object of the car")
        .field("controls", &CarController::controls, "the vehicle control layer; the keyboard alone when unset")
        .state("canControl", &CarController::canControl, "the driver's input moves the car; clear, the brakes hold it")
        .state("engineRunning", &CarController::engineRunning, "the engine pushes when the driver asks")
        .state("speed", &CarController::speed, "metres per second, as the last physics step left it")
        .state("forwardSpeed", &CarController::forwardSpeed, "the speed along the car's heading, negative while reversing")
        .op("StartEngine", &CarController::StartEngine, "starts the engine");
}

// How far a spring gives under the standing car. Stiffness is per kilogram, so the mass cancels
// out: four wheels at stiffness 35 give 9.81 / (4 * 35), about 0.07 metres. The cap at 90% of the
// rest length keeps a very soft spring from reaching zero or negative length.
float CarController::restingCompression() const {
    if (mounts_.empty() || suspensionStiffness <= 0) return 0;
    return std::min(kGravity / (static_cast<float>(mounts_.size()) * suspensionStiffness), suspensionRestLength * 0.9f);
}

void CarController::start() {
    mounts_.clear();
    for (size_t i = 0; i < wheels.size(); ++i) {
        SceneObject* o = wheels[i].wheel.get();
        // The wheel must be a direct child because its local position is used as a place in the
        // car's own axes; deeper down it would be relative to some other object.
        if (!o || o->parent() != &gameObject()) {
            LogError("CarController on " + gameObject().path() + ": wheels[" + std::to_string(i) +
                     "] is not a child object of the car; the car goes without it");
            continue;
        }
        mounts_.push_back({o, o->localPosition(), o->localRotation(), wheels[i].steers, wheels[i].drives});
    }
    // The poses begin at the standing length, so an update() before they change leaves the wheels
    // where the scene put them.
    poses_.assign(mounts_.size(), {suspensionRestLength - restingCompression(), 0, 0});
    if (VehiclePhysics* p = VehiclePhysics::current()) p->vehicleJoined(*this);
}

void CarController::onEnable() {
    // Before start() there are no mounts yet, so the first joining is left to start(); this one
    // serves a car that is enabled again.
    if (!started()) return;
    if (VehiclePhysics* p = VehiclePhysics::current()) p->vehicleJoined(*this);
}

void CarController::onDisable() {
    if (!started()) return;
    if (VehiclePhysics* p = VehiclePhysics::current()) p->vehicleLeft(*this);
}

void CarController::onRemove() {
    if (VehiclePhysics* p = VehiclePhysics::current()) p->vehicleLeft(*this);
}

DriverInput CarController::input() const {
    if (!canControl) return {};
    return controls ? controls->read() : CarControls::keys();
}

void CarController::fixedUpdate() {
    DriverInput in = input();
    // Has to come before the throttle is read below, since it may put back a pedal already let go.
    pullAway(in);
    Command c;
    if (!canControl) {
        c.brake = brakeForce;  // parked
        c.hold = true;
    } else if (in.throttle > 0) {
        // The pedal against the motion brakes first: at -3 m/s a full forward pedal gives the full
        // brake, at -0.4 it already drives. With the engine off or the top speed reached, neither
        // drive nor brake is set.
        if (forwardSpeed < -kTurnaroundSpeed)
            c.brake = brakeForce * in.throttle;
        else if (engineRunning && forwardSpeed < maxSpeed)
            c.drive = engineForce * in.throttle;
    } else if (in.throttle < 0) {
        // The throttle is negative here: the brake flips its sign to stay positive, while the
        // drive keeps it to push backward. With maxSpeed 30 the reverse drive ends at 10 m/s.
        if (forwardSpeed > kTurnaroundSpeed)
            c.brake = brakeForce * -in.throttle;
        else if (engineRunning && forwardSpeed > -maxSpeed / 3)
            c.drive = engineForce * kReverseShare * in.throttle;
    } else {
        c.brake = brakeForce * kCoastBrake;
        // Raised only near a standstill, so a rolling car is slowed by the light coasting brake
        // alone.
        c.hold = std::abs(forwardSpeed) < kTurnaroundSpeed;
    }
    // The wheels turn toward the aim at steerSpeed; the aim narrows as the car goes faster.
    const float aim = in.steer * maxSteerAngle / (1 + std::abs(forwardSpeed) / kSteerFalloffSpeed);
    // With maxSteerAngle 30 the full aim is 30 degrees at rest, 15 at 12 m/s and 10 at 24. At
    // steerSpeed 90 and a fixed step of 0.02 s the wheels turn at most 1.8 degrees toward it per
    // step.
    const float step = steerSpeed * Time::fixedDeltaTime();
    // Continues from the last command's angle, so command_ must not be replaced before this line.
    c.steerDegrees = command_.steerDegrees + std::clamp(aim - command_.steerDegrees, -step, step);
    command_ = c;
}

// Stretches a short tap from standstill to kPullAwaySeconds. A full pedal held for 0.1 s goes on
// as full throttle until 0.3 s have passed; a pedal still down passes through with its own value
// while the time runs out.
void CarController::pullAway(DriverInput& in) {
    const float pedal = in.throttle;
    // Only a pedal going down from zero starts the time, so one held on does not start it over.
    if (pedal != 0 && lastPedal_ == 0 && std::abs(forwardSpeed) < kTurnaroundSpeed) {
        pullAwayLeft_ = kPullAwaySeconds;
        pullAwayPedal_ = pedal;
    }
    // Stored ahead of the early returns, or a held pedal would look newly pressed at the next
    // step.
    lastPedal_ = pedal;
    if (pullAwayLeft_ <= 0) return;
    // The product is negative only when the two pedals have opposite signs; a released pedal gives
    // 0 and lets the pull continue.
    if (!canControl || pedal * pullAwayPedal_ < 0) {
        pullAwayLeft_ = 0;  // parked, or the other pedal: that counts at once
        return;
    }
    if (pedal == 0) in.throttle = pullAwayPedal_;
    pullAwayLeft_ -= Time::fixedDeltaTime();
}

void CarController::update() {
    const float rest = suspensionRestLength - restingCompression();
    for (size_t i = 0; i < mounts_.size() && i < poses_.size(); ++i) {
        SceneObject* o = mounts_[i].wheel.get();
        if (!o) continue;
        const WheelPose& p = poses_[i];
        // A spring shorter than at rest lifts the wheel: with a standing length of 0.23 and a
        // current one of 0.20, it sits 0.03 above its scene position.
        o->setLocalPosition(mounts_[i].rest + Vec3{0, rest - p.suspensionLength, 0});
        // Applied from right to left: the scene's rotation, then the spin about the axle, then the
        // steering about the upright. Swapping the last two would leave the spin axis behind when
        // the wheel steers.
        o->setLocalRotation(Quat::angleAxis(p.steerDegrees, Vec3::up()) * Quat::angleAxis(p.spinDegrees, {1, 0, 0}) *
                            mounts_[i].restRotation);
    }
}
