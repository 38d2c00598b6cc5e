/*
 * Offers four toys without a step or an order, unlike the kitchen menu. The four picks are
 * one-line calls in the class definition that each hand a button and its two objects to pick,
 * while Shop leaves through the shared Menus::closeMenu.
 */
#include "minigames/PopMenuForShopping.h"

#include "minigames/Menus.h"

// The train's button is spelled TrainBtn but its objects TrianObj and TrianObj2. The strings here
// repeat the members' spelling, so look for both forms when changing one.
void PopMenuForShopping::describe(Describe<PopMenuForShopping>& d) {
    d.field("CarBtn", &PopMenuForShopping::CarBtn, "the car button")
        .field("PlanBtn", &PopMenuForShopping::PlanBtn, "the plane button")
        .field("CranBtn", &PopMenuForShopping::CranBtn, "the crane button")
        .field("TrainBtn", &PopMenuForShopping::TrainBtn, "the train button")
        .field("ShopBtn", &PopMenuForShopping::ShopBtn, "the shop button, which closes the menu")
        .field("CarObj", &PopMenuForShopping::CarObj, "the car toy, first place")
        .field("CarObj2", &PopMenuForShopping::CarObj2, "the car toy, second place")
        .field("PlanObj", &PopMenuForShopping::PlanObj, "the plane toy, first place")
        .field("PlanObj2", &PopMenuForShopping::PlanObj2, "the plane toy, second place")
        .field("CranObj", &PopMenuForShopping::CranObj, "the crane toy, first place")
        .field("CranObj2", &PopMenuForShopping::CranObj2, "the crane toy, second place")
        .field("TrianObj", &PopMenuForShopping::TrianObj, "the train toy, first place")
        .field("TrianObj2", &PopMenuForShopping::TrianObj2, "the train toy, second place")
        .field("popmenuPanel", &PopMenuForShopping::popmenuPanel, "the menu panel; hiding it closes the popup")
        .op("Car", &PopMenuForShopping::Car, "picks the car: its button off, both its objects shown")
        .op("Plan", &PopMenuForShopping::Plan, "picks the plane: its button off, both its objects shown")
        .op("crain", &PopMenuForShopping::crain, "picks the crane: its button off, both its objects shown")
        .op("Train", &PopMenuForShopping::Train, "picks the train: its button off, both its objects shown")
        .op("Shop", &PopMenuForShopping::Shop, "closes the menu and gives the controls back");
}

// The menu stays open after a pick.
void PopMenuForShopping::pick(const Ref<Button>& button, const Ref<SceneObject>& first, const Ref<SceneObject>& second) {
    // This is what limits a toy to one pick, as nothing in this class switches the button on
    // again. pick does not test for an earlier pick: a second call would just set the same three
    // states.
    button->interactable = false;
    first->SetActive(true);
    second->SetActive(true);
}

// Does not ask what was picked, so the menu can close with no toy chosen. Picked toys stay shown
// and their buttons stay off.
void PopMenuForShopping::Shop() { Menus::closeMenu(*popmenuPanel); }
