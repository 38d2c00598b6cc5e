/*
 * Puts one kitchen item into play for each use of a popup menu. Every frame update() hands the
 * step and the three buttons to the shared menu helper; a click hands it the same pair plus one
 * action for each step. The actions switch scene objects on and then close the panel, and none of
 * them touches checker, so calling one directly leaves the sequence where it was.
 */
#include "minigames/PopMenuFroKitcheinMilk.h"

void PopMenuFroKitcheinMilk::describe(Describe<PopMenuFroKitcheinMilk>& d) {
    d.field("checker", &PopMenuFroKitcheinMilk::checker, "this menu's step, from the scene's value: 0 fry pan, 1 milk, 2 feeder")
        .field("FripanBtn", &PopMenuFroKitcheinMilk::FripanBtn, "the fry-pan button")
        .field("MilkbtnBtn", &PopMenuFroKitcheinMilk::MilkbtnBtn, "the milk button")
        .field("FederBtn", &PopMenuFroKitcheinMilk::FederBtn, "the feeder button")
        .field("fripanObj", &PopMenuFroKitcheinMilk::fripanObj, "the fry pan in use")
        .field("fripanObjOntab", &PopMenuFroKitcheinMilk::fripanObjOntab, "the fry pan in its place, hidden when chosen")
        .field("MilkObj", &PopMenuFroKitcheinMilk::MilkObj, "the milk item")
        .field("FederObj", &PopMenuFroKitcheinMilk::FederObj, "the feeder")
        .field("FederObj2", &PopMenuFroKitcheinMilk::FederObj2, "a second feeder object")
        .field("popmenuPanel", &PopMenuFroKitcheinMilk::popmenuPanel, "the menu panel; hiding it closes the popup")
        .field("VehicleCanvas", &PopMenuFroKitcheinMilk::VehicleCanvas, "the vehicle controls layer")
        .field("PlayerControls", &PopMenuFroKitcheinMilk::PlayerControls, "the on-foot controls layer")
        .field("HudNavigation", &PopMenuFroKitcheinMilk::HudNavigation, "the minimap display")
        .op("onclick2", &PopMenuFroKitcheinMilk::onclick2, "performs the step's item and moves the step on, whichever button calls it")
        .op("fripan", &PopMenuFroKitcheinMilk::fripan, "shows the fry pan in use, closes the menu; the step stays")
        .op("Milk", &PopMenuFroKitcheinMilk::Milk, "shows the milk, closes the menu; the step stays")
        .op("cerelac", &PopMenuFroKitcheinMilk::cerelac, "shows both feeder objects, closes the menu; the step stays")
        .op("onShowHUD", &PopMenuFroKitcheinMilk::onShowHUD, "enables both control layers and shows the minimap");
}

void PopMenuFroKitcheinMilk::update() { Menus::offerStep(checker, buttons()); }

void PopMenuFroKitcheinMilk::onclick2() {
    // The actions stand in the same order as the entries of buttons(): 0 fry pan, 1 milk, 2
    // feeder. With checker at 1 the milk entry is the one meant, so reordering one list without
    // the other would pair a button with the wrong item.
    Menus::pickAtStep(checker, buttons(), {[this] { fripan(); }, [this] { Milk(); }, [this] { cerelac(); }});
}

void PopMenuFroKitcheinMilk::fripan() {
    // The two pan objects stand for one pan, so they are swapped together. Nothing in this class
    // swaps them back.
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

// The final true shows the controls; the quiz passes false to the same helper to hide them.
void PopMenuFroKitcheinMilk::onShowHUD() { Menus::showControls(*VehicleCanvas, *PlayerControls, *HudNavigation, true); }
