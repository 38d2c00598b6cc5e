#include "level/ControlsShift.h"

void ControlsShift::describe(Describe<ControlsShift>& d) {
    d.field("SitIn", &ControlsShift::SitIn)
        .field("PersonControl", &ControlsShift::PersonControl)
        .field("VehicleControl", &ControlsShift::VehicleControl)
        .op("ShowButton", &ControlsShift::ShowButton)
        .op("HideButton", &ControlsShift::HideButton);
}
