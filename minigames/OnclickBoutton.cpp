#include "minigames/OnclickBoutton.h"

#include "level/HUD_PopupManager.h"

void OnclickBoutton::describe(Describe<OnclickBoutton>& d) {
    d.field("Shampo", &OnclickBoutton::Shampo)
        .field("Soap", &OnclickBoutton::Soap)
        .field("Towel", &OnclickBoutton::Towel)
        .field("ShampoBtn", &OnclickBoutton::ShampoBtn)
        .field("SoapBtn", &OnclickBoutton::SoapBtn)
        .field("TowelBtn", &OnclickBoutton::TowelBtn)
        .field("BtnMenuPanel", &OnclickBoutton::BtnMenuPanel)
        .field("VehicleCanvas", &OnclickBoutton::VehicleCanvas)
        .field("PlayerControls", &OnclickBoutton::PlayerControls)
        .field("HudNavigation", &OnclickBoutton::HudNavigation)
        .field("checker", &OnclickBoutton::checker)
        .op("Onclick1", &OnclickBoutton::Onclick1)
        .op("PickShmpo", &OnclickBoutton::PickShmpo)
        .op("PickSoap", &OnclickBoutton::PickSoap)
        .op("PickTowel", &OnclickBoutton::PickTowel)
        .op("onHideHUD", &OnclickBoutton::onHideHUD)
        .op("onShowHUD", &OnclickBoutton::onShowHUD);
}

void OnclickBoutton::start() { InstanceClick.get() = this; }

void OnclickBoutton::update() { Menus::offerStep(checker, buttons()); }

void OnclickBoutton::Onclick1() {
    if (checker == 0) PickShmpo();
    else if (checker == 1) PickSoap();
    else if (checker == 2) PickTowel();
}

void OnclickBoutton::PickShmpo() {
    Shampo->SetActive(true);
    closeAt(1);
}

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
    HUD_PopupManager::InstanceHUD.get()->onshowcontrol();
}

void OnclickBoutton::onHideHUD() { Menus::showControls(*VehicleCanvas, *PlayerControls, *HudNavigation, false); }

void OnclickBoutton::onShowHUD() { Menus::showControls(*VehicleCanvas, *PlayerControls, *HudNavigation, true); }
