/*
 * Looks the back end up among the services on every call.
 */
#include "platform/vehicle/VehiclePhysics.h"

#include "platform/core/Services.h"

VehiclePhysics* VehiclePhysics::current() {
    return Services::Find<VehiclePhysics>();
}
