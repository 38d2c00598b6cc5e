/*
 * Walks a three-item menu by its own step, checker. On each update the buttons are matched to the
 * step; a press reaches Onclick1 or a pick directly, and the pick switches its objects and ends in
 * closeAt, which hides the panel, stores the next step and hands the controls back.
 * Menus::pickAtStep is not used, because each pick names the step that follows it.
 */
#include "minigames/OnclickBoutton.h"

#include "level/HUD_PopupManager.h"

void OnclickBoutton::describe(Describe<OnclickBoutton>& d) {
    d.field("Shampo", &OnclickBoutton::Shampo, "the shampoo in the bathroom")
        .field("Soap", &OnclickBoutton::Soap, "the soap, which takes the shampoo's place")
        .field("Towel", &OnclickBoutton::Towel, "the towel")
        .field("ShampoBtn", &OnclickBoutton::ShampoBtn, "the shampoo button")
        .field("SoapBtn", &OnclickBoutton::SoapBtn, "the soap button")
        .field("TowelBtn", &OnclickBoutton::TowelBtn, "the towel button")
        .field("BtnMenuPanel", &OnclickBoutton::BtnMenuPanel, "the menu panel; hiding it closes the popup")
        .field("VehicleCanvas", &OnclickBoutton::VehicleCanvas, "the vehicle controls layer")
        .field("PlayerControls", &OnclickBoutton::PlayerControls, "the on-foot controls layer")
        .field("HudNavigation", &OnclickBoutton::HudNavigation, "the minimap display")
        .state("checker", &OnclickBoutton::checker, "the step, 0 at every scene load: 0 shampoo, 1 soap, 2 towel")
        .op("Onclick1", &OnclickBoutton::Onclick1, "performs the current step's pick, whichever button calls it")
        .op("PickShmpo", &OnclickBoutton::PickShmpo, "shows the shampoo, closes the menu, step 1")
        .op("PickSoap", &OnclickBoutton::PickSoap, "puts the soap in the shampoo's place, closes the menu, step 2")
        .op("PickTowel", &OnclickBoutton::PickTowel, "shows the towel, closes the menu, step 0")
        .op("onHideHUD", &OnclickBoutton::onHideHUD, "disables both control layers and hides the minimap")
        .op("onShowHUD", &OnclickBoutton::onShowHUD, "enables both control layers and shows the minimap");
}

void OnclickBoutton::start() { InstanceClick.get() = this; }

// The first button is only ever switched off by this call, at steps 1 and 2. Back at step 0 it is
// left as it is.
void OnclickBoutton::update() { Menus::offerStep(checker, buttons()); }

void OnclickBoutton::Onclick1() {
    // The else matters: PickShmpo sets checker to 1, so separate tests would run on into the soap
    // and the towel in a single press. Comparing floats with == works because 0, 1 and 2 are
    // stored exactly.
    if (checker == 0) PickShmpo();
    else if (checker == 1) PickSoap();
    else if (checker == 2) PickTowel();
}

void OnclickBoutton::PickShmpo() {
    Shampo->SetActive(true);
    closeAt(1);
}

// Does not look at the current step: called directly at step 0, it still leads to step 2.
void OnclickBoutton::PickSoap() {
    Shampo->SetActive(false);
    Soap->SetActive(true);
    closeAt(2);
}

void OnclickBoutton::PickTowel() {
    Towel->SetActive(true);
    closeAt(0);
}

void OnclickBoutton::closeAt(float nextStep) {
    BtnMenuPanel->SetActive(false);
    checker = nextStep;
    // The shared HUD instance must be set before the first pick.
    HUD_PopupManager::InstanceHUD.get()->onshowcontrol();
}

// Leaves the panel and the step alone, so the menu goes on where it was.
void OnclickBoutton::onHideHUD() { Menus::showControls(*VehicleCanvas, *PlayerControls, *HudNavigation, false); }

void OnclickBoutton::onShowHUD() { Menus::showControls(*VehicleCanvas, *PlayerControls, *HudNavigation, true); }
