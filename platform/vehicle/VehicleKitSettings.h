#pragma once
// The vehicle kit's settings for the scene: the key that gets a player into and out of a car,
// and whether a car's engine keeps running once its driver has left. The first settings made
// in the scene count; a scene without any has the defaults.
#include "platform/core/Component.h"
#include "platform/core/KeyCodec.h"
#include "platform/core/Reflect.h"

class VehicleKitSettings : public Component {
    BUSY_COMPONENT(VehicleKitSettings)
public:
    Key enterExitKey = Key::F;
    bool keepEnginesAlive = false;

    void onCreate() override;

    struct Values {
        Key enterExitKey = Key::F;
        bool keepEnginesAlive = false;
    };
    static Values current();
};
