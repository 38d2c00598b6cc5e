#pragma once
// The dashboard of the vehicle kit: the speed and the engine's state of the car it was handed,
// on two text labels of the vehicle layer.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"

class CarDashboard : public Component {
    BUSY_COMPONENT(CarDashboard)
public:
    Ref<Text> speedText;   // "42 km/h"
    Ref<Text> engineText;  // "Engine on" or "Engine off"
    Ref<CarController> vehicle;

    // Shows this car from now on: its object carries the car's controller.
    void TakeVehicle(Ref<SceneObject> car);

    void update() override;

    // The scene's first dashboard, shown or not, or null.
    static CarDashboard* find();
};
