/*
 * Finds the vehicle physics among the current run's services, if a run exists.
 */
#include "platform/vehicle/VehiclePhysics.h"

#include "platform/run/Run.h"

VehiclePhysics* VehiclePhysics::current() {
    Run* r = Run::currentOrNull();
    return r ? r->services().get<VehiclePhysics>() : nullptr;
}
