/*
 * Copies the speed and engine state of the car given to TakeVehicle() into the labels on every
 * update; without a car the labels keep their last text.
 */
#include "platform/vehicle/CarDashboard.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void CarDashboard::describe(Describe<CarDashboard>& d) {
    d.field("speedText", &CarDashboard::speedText, "the label of the speed in km/h")
        .field("engineText", &CarDashboard::engineText, "the label of the engine's state")
        .state("vehicle", &CarDashboard::vehicle, "the car it shows, handed to it on getting in")
        .op("TakeVehicle", &CarDashboard::TakeVehicle, "shows this car from now on");
}

void CarDashboard::TakeVehicle(Ref<SceneObject> car) {
    // Stored before the check, so an object without a controller also lets go of the previous car.
    vehicle = car->GetComponent<CarController>();
    if (!vehicle) LogError("CarDashboard on " + gameObject().path() + ": " + car->path() + " has no CarController");
}

void CarDashboard::update() {
    if (!vehicle) return;
    const CarController& car = *vehicle;
    // Metres per second times 3.6 is km/h, rounded to the nearest: 11.6 gives 41.76 and shows 42.
    if (speedText) speedText->text = std::to_string(static_cast<int>(std::lround(car.speed * 3.6f))) + " km/h";
    if (engineText) engineText->text = car.engineRunning ? "Engine on" : "Engine off";
}

CarDashboard* CarDashboard::find() { return FindObjectOfType<CarDashboard>(true); }
