#include "engine/physics/PhysicsVehicles.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/BulletConvert.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Run.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
// Bullet's wheel frame in the car's axes: springs down, axles along -x, so that a positive
// engine force drives along the car's forward (+z) and a positive steering turns right.
const btVector3 kSpringDirection{0, -1, 0};
const btVector3 kAxle{-1, 0, 0};

struct WheelSetup {
    Vec3 connection;  // the top of its spring, in the chassis body's axes
    bool steers;
    bool drives;
    bool operator==(const WheelSetup&) const = default;
};

// What a rig is built from: while it stays the same, the rig does.
struct Setup {
    float radius = 0, restLength = 0, stiffness = 0, damping = 0, grip = 0, roll = 0;
    std::vector<WheelSetup> wheels;
    bool operator==(const Setup&) const = default;
};

Setup setupOf(const CarController& car, Vec3 center) {
    Setup s{car.wheelRadius, car.suspensionRestLength, car.suspensionStiffness, car.suspensionDamping,
            car.wheelGrip, car.rollInfluence, {}};
    // A spring is as long as its rest length less what the car's weight presses out of it,
    // so the wheels settle where the scene put them.
    const float atRest = car.suspensionRestLength - car.restingCompression();
    for (const CarController::Mount& m : car.mounts())
        s.wheels.push_back({m.rest - center + Vec3{0, atRest, 0}, m.steers, m.drives});
    return s;
}

// A wheel's ray stops at solid colliders, never at the car's own or at trigger volumes.
class WheelRays : public btVehicleRaycaster {
public:
    WheelRays(btCollisionWorld& world, const PhysicsVehicles::RayStops& stops) : world_(world), stops_(stops) {}
    const SceneObject* group = nullptr;

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const WheelRays& r) : ClosestRayResultCallback(a, b), rays(r) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return rays.stops_(*static_cast<const btCollisionObject*>(proxy->m_clientObject), rays.group);
            }
            const WheelRays& rays;
        } cb(from, to, *this);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    btCollisionWorld& world_;
    const PhysicsVehicles::RayStops& stops_;
};
// Bullet's tyres take back only part of a sideways slip each step, so a car braked across a
// slope creeps down it. Braked tyres hold like static friction instead: while the slope is
// within their grip, the downhill pull of gravity is taken off the body.
constexpr float kHoldSpeed = 0.5f;  // metres per second

void holdOnSlope(btRaycastVehicle& vehicle, const btVector3& gravity) {
    btVector3 normal(0, 0, 0);
    float grip = 0;
    int touching = 0;
    for (int i = 0; i < vehicle.getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle.getWheelInfo(i);
        if (!w.m_raycastInfo.m_isInContact) continue;
        normal += w.m_raycastInfo.m_contactNormalWS;
        grip += w.m_frictionSlip;
        ++touching;
    }
    if (touching < 3 || normal.length2() < 1e-6f) return;  // on its wheels only
    normal.normalize();
    grip /= static_cast<float>(touching);
    const btVector3 pressing = normal * gravity.dot(normal);
    const btVector3 downhill = gravity - pressing;
    if (downhill.length() > grip * pressing.length()) return;  // too steep: it slides
    btRigidBody& body = *vehicle.getRigidBody();
    body.applyCentralForce(-downhill / body.getInvMass());
}
}  // namespace

struct PhysicsVehicles::Rig {
    CarController* car;
    btRigidBody* chassis = nullptr;
    Setup built;
    std::unique_ptr<WheelRays> rays;
    std::unique_ptr<btRaycastVehicle> vehicle;
    btVector3 before{0, 0, 0};  // where the chassis stood when the step began
    bool reported = false;      // that it has no body to drive
};

PhysicsVehicles::PhysicsVehicles(btDiscreteDynamicsWorld& world, ChassisOf chassisOf, RayStops stops)
    : world_(world), chassisOf_(std::move(chassisOf)), stops_(std::move(stops)) {}

PhysicsVehicles::~PhysicsVehicles() { clear(); }

void PhysicsVehicles::join(CarController& car) {
    for (auto& r : rigs_)
        if (r->car == &car) return;
    rigs_.push_back(std::make_unique<Rig>());
    rigs_.back()->car = &car;
}

void PhysicsVehicles::leave(CarController& car) {
    auto it = std::find_if(rigs_.begin(), rigs_.end(), [&](auto& r) { return r->car == &car; });
    if (it == rigs_.end()) return;
    drop(**it);
    rigs_.erase(it);
}

void PhysicsVehicles::clear() {
    for (auto& r : rigs_) drop(*r);
    rigs_.clear();
}

void PhysicsVehicles::drop(Rig& rig) {
    if (rig.vehicle) world_.removeAction(rig.vehicle.get());
    rig.vehicle.reset();
    rig.rays.reset();
    rig.chassis = nullptr;
}

void PhysicsVehicles::build(Rig& rig, const Chassis& chassis) {
    drop(rig);
    rig.built = setupOf(*rig.car, chassis.center);
    rig.chassis = chassis.body;
    rig.rays = std::make_unique<WheelRays>(world_, stops_);
    btRaycastVehicle::btVehicleTuning tuning;
    rig.vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.body, rig.rays.get());
    rig.vehicle->setCoordinateSystem(0, 1, 2);
    const Setup& s = rig.built;
    for (const WheelSetup& w : s.wheels) {
        btWheelInfo& info = rig.vehicle->addWheel(toBullet(w.connection), kSpringDirection, kAxle, s.restLength, s.radius, tuning, w.steers);
        info.m_suspensionStiffness = s.stiffness;
        info.m_wheelsDampingCompression = s.damping;
        info.m_wheelsDampingRelaxation = s.damping;
        info.m_frictionSlip = s.grip;
        info.m_rollInfluence = s.roll;
        info.m_maxSuspensionTravelCm = s.restLength * 100;
        // Bullet's cap is in newtons; the springs here scale with the car's mass instead.
        info.m_maxSuspensionForce = 1e9f;
    }
    world_.addAction(rig.vehicle.get());
}

void PhysicsVehicles::beforeStep(float dt) {
    for (auto& owned : rigs_) {
        Rig& rig = *owned;
        CarController& car = *rig.car;
        const Chassis chassis = chassisOf_(car);
        if (!chassis.body) {
            drop(rig);
            if (!rig.reported)
                Run::current().log().error("CarController on " + car.gameObject().path() +
                                        ": the car needs a dynamic Rigidbody with a solid collider on its object; it stands still until then");
            rig.reported = true;
            continue;
        }
        rig.reported = false;
        if (rig.chassis != chassis.body || !(setupOf(car, chassis.center) == rig.built)) build(rig, chassis);
        rig.rays->group = chassis.group;
        rig.before = chassis.body->getCenterOfMassPosition();
        const CarController::Command& c = car.command();
        const Setup& s = rig.built;
        const auto driven = static_cast<float>(std::count_if(s.wheels.begin(), s.wheels.end(), [](auto& w) { return w.drives; }));
        const float brakeImpulse = c.brake * dt / static_cast<float>(std::max<size_t>(s.wheels.size(), 1));
        for (int i = 0; i < static_cast<int>(s.wheels.size()); ++i) {
            const WheelSetup& w = s.wheels[static_cast<size_t>(i)];
            rig.vehicle->applyEngineForce(w.drives && driven > 0 ? c.drive / driven : 0, i);
            rig.vehicle->setBrake(brakeImpulse, i);
            rig.vehicle->setSteeringValue(w.steers ? c.steerDegrees * kRadians : 0, i);
        }
        if (c.hold && car.speed < kHoldSpeed) holdOnSlope(*rig.vehicle, world_.getGravity());
    }
}

void PhysicsVehicles::afterStep(float dt) {
    for (auto& owned : rigs_) {
        Rig& rig = *owned;
        if (!rig.vehicle) continue;
        CarController& car = *rig.car;
        // The speed the car went at, from how far it went: the body's velocity already holds
        // the springs' push against the next step's gravity, 0.2 m/s upward at rest.
        const btVector3 v = (rig.chassis->getCenterOfMassPosition() - rig.before) / dt;
        const btVector3 ahead = rig.chassis->getCenterOfMassTransform().getBasis().getColumn(2);
        car.speed = v.length();
        car.forwardSpeed = v.dot(ahead);
        std::vector<CarController::WheelPose>& poses = car.wheelPoses();
        for (int i = 0; i < rig.vehicle->getNumWheels() && i < static_cast<int>(poses.size()); ++i) {
            const btWheelInfo& info = rig.vehicle->getWheelInfo(i);
            CarController::WheelPose& p = poses[static_cast<size_t>(i)];
            p.suspensionLength = info.m_raycastInfo.m_suspensionLength;
            p.steerDegrees = info.m_steering / kRadians;  // to the right, as the kit's
            p.spinDegrees = std::fmod(info.m_rotation / kRadians, 360.0f);
        }
    }
}
