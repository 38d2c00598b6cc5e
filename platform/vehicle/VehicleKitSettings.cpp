/*
 * Remembers the first settings component created in the run and hands out its values as a copy, or
 * the defaults when there is none.
 */
#include "platform/vehicle/VehicleKitSettings.h"

#include "platform/core/RunStatic.h"

namespace {
RunStatic<Ref<VehicleKitSettings>> sceneSettings;
}  // namespace

void VehicleKitSettings::describe(Describe<VehicleKitSettings>& d) {
    d.field("keepEnginesAlive", &VehicleKitSettings::keepEnginesAlive, "a car's engine keeps running once its driver has left");
}

void VehicleKitSettings::onCreate() {
    // Only an empty slot is filled, so a second component does not replace the first.
    if (!sceneSettings.get()) sceneSettings.get() = this;
}

VehicleKitSettings::Values VehicleKitSettings::current() {
    const VehicleKitSettings* s = sceneSettings.get().get();
    return s ? Values{s->keepEnginesAlive} : Values{};
}
