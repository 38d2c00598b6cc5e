#include "platform/vehicle/VehiclePhysics.h"

#include "platform/core/Run.h"

VehiclePhysics* VehiclePhysics::current() {
    Run* r = Run::currentOrNull();
    return r ? r->service<VehiclePhysics>() : nullptr;
}
