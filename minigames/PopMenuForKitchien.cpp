#include "minigames/PopMenuForKitchien.h"

void PopMenuForKitchien::describe(Describe<PopMenuForKitchien>& d) {
    d.classField("checker", checker)
        .field("FripanBtn", &PopMenuForKitchien::FripanBtn)
        .field("MilkbtnBtn", &PopMenuForKitchien::MilkbtnBtn)
        .field("CerelacBtn", &PopMenuForKitchien::CerelacBtn)
        .field("fripanObjOnTab", &PopMenuForKitchien::fripanObjOnTab)
        .field("spoonObjOnTab", &PopMenuForKitchien::spoonObjOnTab)
        .field("fripanObj", &PopMenuForKitchien::fripanObj)
        .field("spoonObj", &PopMenuForKitchien::spoonObj)
        .field("MilkObj", &PopMenuForKitchien::MilkObj)
        .field("CerlelacObj", &PopMenuForKitchien::CerlelacObj)
        .field("popmenuPanel", &PopMenuForKitchien::popmenuPanel)
        .op("onclick2", &PopMenuForKitchien::onclick2)
        .op("fripan", &PopMenuForKitchien::fripan)
        .op("Milk", &PopMenuForKitchien::Milk)
        .op("cerelac", &PopMenuForKitchien::cerelac);
}

void PopMenuForKitchien::update() { Menus::offerStep(checker.get(), buttons()); }

void PopMenuForKitchien::onclick2() {
    Menus::pickAtStep(checker.get(), buttons(), {[this] { fripan(); }, [this] { Milk(); }, [this] { cerelac(); }});
}

void PopMenuForKitchien::fripan() {
    fripanObjOnTab->SetActive(false);
    spoonObjOnTab->SetActive(false);
    fripanObj->SetActive(true);
    spoonObj->SetActive(true);
    Menus::closeMenu(*popmenuPanel);
}

void PopMenuForKitchien::Milk() {
    MilkObj->SetActive(true);
    Menus::closeMenu(*popmenuPanel);
}

void PopMenuForKitchien::cerelac() {
    CerlelacObj->SetActive(true);
    Menus::closeMenu(*popmenuPanel);
}
