#pragma once
// The bath items menu: shampoo, soap, towel in turn, one item each time the popup is used. A
// pick shows the item in the bathroom (the soap takes the shampoo's place), closes the popup and
// gives the controls back. The step is the menu's own and starts at 0 with every scene load.
#include "minigames/Menus.h"
#include "platform/Platform.h"

class OnclickBoutton : public Component {
    BUSY_COMPONENT(OnclickBoutton)
public:
    // Set when the menu first runs; nothing else in the game reads it.
    static inline RunStatic<Ref<OnclickBoutton>> InstanceClick;

    Ref<SceneObject> Shampo;
    Ref<SceneObject> Soap;
    Ref<SceneObject> Towel;
    Ref<Button> ShampoBtn;
    Ref<Button> SoapBtn;
    Ref<Button> TowelBtn;
    Ref<SceneObject> BtnMenuPanel;  // hiding it closes the menu
    Ref<UILayer> VehicleCanvas;
    Ref<UILayer> PlayerControls;
    Ref<SceneObject> HudNavigation;

    void start() override;
    void update() override;

    // Performs the current step, whichever item button calls it.
    void Onclick1();
    // Each pick sets the next step itself, so a button bound straight to one acts the same.
    void PickShmpo();
    void PickSoap();
    void PickTowel();
    void onHideHUD();
    void onShowHUD();

private:
    Menus::Buttons buttons() { return {&*ShampoBtn, &*SoapBtn, &*TowelBtn}; }
    void closeAt(float nextStep);

    float checker = 0;  // 0 shampoo next, 1 soap, 2 towel; only these are ever stored
};
