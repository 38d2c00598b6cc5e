#pragma once
// The vehicle kit's settings for the scene: whether a car's engine keeps running once its driver
// has left (the key that gets a player in and out is the EnterExit action's). The first settings made
// in the scene count; a scene without any has the defaults.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class VehicleKitSettings : public Component {
    BUSY_COMPONENT(VehicleKitSettings)
public:
    bool keepEnginesAlive = false;

    void onCreate() override;

    struct Values {
        bool keepEnginesAlive = false;
    };
    static Values current();
};
