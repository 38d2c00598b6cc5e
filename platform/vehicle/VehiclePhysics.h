#pragma once
// The physics back end's side of the vehicle kit: it runs each joined car as a raycast vehicle
// on the car's dynamic Rigidbody. The engine provides it to each run next to PhysicsScene.
class CarController;

class VehiclePhysics {
public:
    virtual ~VehiclePhysics() = default;
    // The vehicle physics of the current run, or null when it has none.
    static VehiclePhysics* current();

    virtual void vehicleJoined(CarController& car) = 0;
    virtual void vehicleLeft(CarController& car) = 0;
};
