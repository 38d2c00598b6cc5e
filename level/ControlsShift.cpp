/*
 * Exposes the button, both layers and the two operations by name to the scene data; the
 * operations' bodies are in the header.
 */
#include "level/ControlsShift.h"

void ControlsShift::describe(Describe<ControlsShift>& d) {
    d.field("SitIn", &ControlsShift::SitIn, "the get-in button")
        .field("PersonControl", &ControlsShift::PersonControl, "the on-foot controls layer; nothing reads it")
        .field("VehicleControl", &ControlsShift::VehicleControl, "the vehicle controls layer; nothing reads it")
        .op("ShowButton", &ControlsShift::ShowButton, "activates the get-in button's object")
        .op("HideButton", &ControlsShift::HideButton, "deactivates the get-in button's object");
}
