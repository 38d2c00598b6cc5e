#include "minigames/PopMenuForShopping.h"

#include "minigames/Menus.h"

void PopMenuForShopping::describe(Describe<PopMenuForShopping>& d) {
    d.field("CarBtn", &PopMenuForShopping::CarBtn)
        .field("PlanBtn", &PopMenuForShopping::PlanBtn)
        .field("CranBtn", &PopMenuForShopping::CranBtn)
        .field("TrainBtn", &PopMenuForShopping::TrainBtn)
        .field("ShopBtn", &PopMenuForShopping::ShopBtn)
        .field("CarObj", &PopMenuForShopping::CarObj)
        .field("CarObj2", &PopMenuForShopping::CarObj2)
        .field("PlanObj", &PopMenuForShopping::PlanObj)
        .field("PlanObj2", &PopMenuForShopping::PlanObj2)
        .field("CranObj", &PopMenuForShopping::CranObj)
        .field("CranObj2", &PopMenuForShopping::CranObj2)
        .field("TrianObj", &PopMenuForShopping::TrianObj)
        .field("TrianObj2", &PopMenuForShopping::TrianObj2)
        .field("popmenuPanel", &PopMenuForShopping::popmenuPanel)
        .op("Car", &PopMenuForShopping::Car)
        .op("Plan", &PopMenuForShopping::Plan)
        .op("crain", &PopMenuForShopping::crain)
        .op("Train", &PopMenuForShopping::Train)
        .op("Shop", &PopMenuForShopping::Shop);
}

// The menu stays open after a pick.
void PopMenuForShopping::pick(const Ref<Button>& button, const Ref<SceneObject>& first, const Ref<SceneObject>& second) {
    button->interactable = false;
    first->SetActive(true);
    second->SetActive(true);
}

void PopMenuForShopping::Shop() { Menus::closeMenu(*popmenuPanel); }
