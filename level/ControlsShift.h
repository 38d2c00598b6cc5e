/*
 * Switches the active state of the button's whole object rather than the component, so its
 * children appear and vanish with it.
 */
#pragma once
// Shows or hides the get-in button.
#include "platform/Platform.h"
#include "platform/ui/Button.h"
#include "platform/ui/UILayer.h"

class ControlsShift : public Component {
    BUSY_COMPONENT(ControlsShift)
public:
    Ref<Button> SitIn;
    Ref<UILayer> PersonControl;
    Ref<UILayer> VehicleControl;

    void ShowButton() { SitIn->gameObject().SetActive(true); }
    void HideButton() { SitIn->gameObject().SetActive(false); }
};
