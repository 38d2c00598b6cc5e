/*
 * Keeps one settings component in a shared slot and hands out its values, or the defaults while
 * the slot is null.
 */
#include "platform/vehicle/VehicleKitSettings.h"

#include "platform/core/RunStatic.h"

namespace {
RunStatic<Ref<VehicleKitSettings>> sceneSettings;
}  // namespace

void VehicleKitSettings::describe(Describe<VehicleKitSettings>& d) {
    d.field("enterExitKey", &VehicleKitSettings::enterExitKey, "the key that gets a player into a car it faces and out again")
        .field("keepEnginesAlive", &VehicleKitSettings::keepEnginesAlive, "a car's engine keeps running once its driver has left");
}

void VehicleKitSettings::onCreate() {
    // Creation order decides: a later component finds the slot taken and leaves it alone.
    if (!sceneSettings.get()) sceneSettings.get() = this;
}

VehicleKitSettings::Values VehicleKitSettings::current() {
    const VehicleKitSettings* s = sceneSettings.get().get();
    return s ? Values{s->enterExitKey, s->keepEnginesAlive} : Values{};
}
