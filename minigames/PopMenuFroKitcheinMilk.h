#pragma once
// The milk menu of the kitchen: fry pan, milk, feeder, one item each time the menu is used, in
// that order. Unlike the dinner menu its step belongs to the menu and starts from the scene's
// value whenever the scene loads.
#include "minigames/Menus.h"
#include "platform/Platform.h"

class PopMenuFroKitcheinMilk : public Component {
    BUSY_COMPONENT(PopMenuFroKitcheinMilk)
public:
    int checker = 0;  // 0 fry pan next, 1 milk, 2 feeder; any other value freezes the menu

    Ref<Button> FripanBtn;
    Ref<Button> MilkbtnBtn;
    Ref<Button> FederBtn;
    Ref<SceneObject> fripanObj;       // the fry pan in use
    Ref<SceneObject> fripanObjOntab;  // the fry pan in its place, before it is chosen
    Ref<SceneObject> MilkObj;
    Ref<SceneObject> FederObj;
    Ref<SceneObject> FederObj2;
    Ref<SceneObject> popmenuPanel;    // hiding it closes the menu
    Ref<UILayer> VehicleCanvas;
    Ref<UILayer> PlayerControls;
    Ref<SceneObject> HudNavigation;

    void update() override;

    // Performs the current step's item and moves the step on, whichever item button calls it.
    void onclick2();
    // The items alone: shown without moving the step.
    void fripan();
    void Milk();
    void cerelac();
    void onShowHUD();

private:
    Menus::Buttons buttons() { return {&*FripanBtn, &*MilkbtnBtn, &*FederBtn}; }
};
