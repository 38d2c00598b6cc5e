#include "minigames/PopMenuFroKitcheinMilk.h"

void PopMenuFroKitcheinMilk::describe(Describe<PopMenuFroKitcheinMilk>& d) {
    d.field("checker", &PopMenuFroKitcheinMilk::checker)
        .field("FripanBtn", &PopMenuFroKitcheinMilk::FripanBtn)
        .field("MilkbtnBtn", &PopMenuFroKitcheinMilk::MilkbtnBtn)
        .field("FederBtn", &PopMenuFroKitcheinMilk::FederBtn)
        .field("fripanObj", &PopMenuFroKitcheinMilk::fripanObj)
        .field("fripanObjOntab", &PopMenuFroKitcheinMilk::fripanObjOntab)
        .field("MilkObj", &PopMenuFroKitcheinMilk::MilkObj)
        .field("FederObj", &PopMenuFroKitcheinMilk::FederObj)
        .field("FederObj2", &PopMenuFroKitcheinMilk::FederObj2)
        .field("popmenuPanel", &PopMenuFroKitcheinMilk::popmenuPanel)
        .field("VehicleCanvas", &PopMenuFroKitcheinMilk::VehicleCanvas)
        .field("PlayerControls", &PopMenuFroKitcheinMilk::PlayerControls)
        .field("HudNavigation", &PopMenuFroKitcheinMilk::HudNavigation)
        .op("onclick2", &PopMenuFroKitcheinMilk::onclick2)
        .op("fripan", &PopMenuFroKitcheinMilk::fripan)
        .op("Milk", &PopMenuFroKitcheinMilk::Milk)
        .op("cerelac", &PopMenuFroKitcheinMilk::cerelac)
        .op("onShowHUD", &PopMenuFroKitcheinMilk::onShowHUD);
}

void PopMenuFroKitcheinMilk::update() { Menus::offerStep(checker, buttons()); }

void PopMenuFroKitcheinMilk::onclick2() {
    Menus::pickAtStep(checker, buttons(), {[this] { fripan(); }, [this] { Milk(); }, [this] { cerelac(); }});
}

void PopMenuFroKitcheinMilk::fripan() {
    fripanObjOntab->SetActive(false);
    fripanObj->SetActive(true);
    Menus::closeMenu(*popmenuPanel);
}

void PopMenuFroKitcheinMilk::Milk() {
    MilkObj->SetActive(true);
    Menus::closeMenu(*popmenuPanel);
}

void PopMenuFroKitcheinMilk::cerelac() {
    FederObj2->SetActive(true);
    FederObj->SetActive(true);
    Menus::closeMenu(*popmenuPanel);
}

void PopMenuFroKitcheinMilk::onShowHUD() { Menus::showControls(*VehicleCanvas, *PlayerControls, *HudNavigation, true); }
