/*
 * Supplies the kitchen's three items to the shared menu logic. update keeps the buttons in line
 * with checker, onclick2 runs the current item and advances checker, and each item method shows
 * its objects and then closes the menu.
 */
#include "minigames/PopMenuForKitchien.h"

void PopMenuForKitchien::describe(Describe<PopMenuForKitchien>& d) {
    d.state("checker", &PopMenuForKitchien::checker, "the step, 0 at every scene load: 0 fry pan, 1 milk, 2 cereal")
        .field("FripanBtn", &PopMenuForKitchien::FripanBtn, "the fry-pan button")
        .field("MilkbtnBtn", &PopMenuForKitchien::MilkbtnBtn, "the milk button")
        .field("CerelacBtn", &PopMenuForKitchien::CerelacBtn, "the cereal button")
        .field("fripanObjOnTab", &PopMenuForKitchien::fripanObjOnTab, "the fry pan in its place, hidden when chosen")
        .field("spoonObjOnTab", &PopMenuForKitchien::spoonObjOnTab, "the spoon in its place, hidden when chosen")
        .field("fripanObj", &PopMenuForKitchien::fripanObj, "the fry pan in use")
        .field("spoonObj", &PopMenuForKitchien::spoonObj, "the spoon in use")
        .field("MilkObj", &PopMenuForKitchien::MilkObj, "the milk item")
        .field("CerlelacObj", &PopMenuForKitchien::CerlelacObj, "the cereal item")
        .field("popmenuPanel", &PopMenuForKitchien::popmenuPanel, "the menu panel; hiding it closes the popup")
        .op("onclick2", &PopMenuForKitchien::onclick2, "performs the step's item and moves the step on, whichever button calls it")
        .op("fripan", &PopMenuForKitchien::fripan, "shows the fry pan and spoon in use, closes the menu; the step stays")
        .op("Milk", &PopMenuForKitchien::Milk, "shows the milk, closes the menu; the step stays")
        .op("cerelac", &PopMenuForKitchien::cerelac, "shows the cereal, closes the menu; the step stays");
}

// Runs every frame, so a step changed by onclick2 reaches the buttons at the next update without
// any further call.
void PopMenuForKitchien::update() { Menus::offerStep(checker, buttons()); }

void PopMenuForKitchien::onclick2() {
    // The position in this list is the step: with checker at 1, checker becomes 2 and then Milk
    // runs. Reordering the entries would change which item a step performs.
    Menus::pickAtStep(checker, buttons(), {[this] { fripan(); }, [this] { Milk(); }, [this] { cerelac(); }});
}

void PopMenuForKitchien::fripan() {
    // The pan and spoon each exist as two objects, one in place and one in use; hiding the first
    // pair keeps both from showing at once.
    fripanObjOnTab->SetActive(false);
    spoonObjOnTab->SetActive(false);
    fripanObj->SetActive(true);
    spoonObj->SetActive(true);
    Menus::closeMenu(*popmenuPanel);
}

void PopMenuForKitchien::Milk() {
    MilkObj->SetActive(true);
    // Closing the menu also hands the controls back, so each item method has to end with it.
    Menus::closeMenu(*popmenuPanel);
}

void PopMenuForKitchien::cerelac() {
    CerlelacObj->SetActive(true);
    Menus::closeMenu(*popmenuPanel);
}
