#pragma once
// The toy shop menu: four toys, each picked once in any order; a pick shows the toy in two
// places of the scene and disables its button, and the shop button closes the menu. The buttons
// and the toys hold all the menu's state.
#include "platform/Platform.h"

class PopMenuForShopping : public Component {
    BUSY_COMPONENT(PopMenuForShopping)
public:
    Ref<Button> CarBtn;
    Ref<Button> PlanBtn;
    Ref<Button> CranBtn;
    Ref<Button> TrainBtn;
    Ref<Button> ShopBtn;
    Ref<SceneObject> CarObj, CarObj2;
    Ref<SceneObject> PlanObj, PlanObj2;
    Ref<SceneObject> CranObj, CranObj2;
    Ref<SceneObject> TrianObj, TrianObj2;
    Ref<SceneObject> popmenuPanel;  // hiding it closes the menu

    void Car() { pick(CarBtn, CarObj, CarObj2); }
    void Plan() { pick(PlanBtn, PlanObj, PlanObj2); }
    void crain() { pick(CranBtn, CranObj, CranObj2); }
    void Train() { pick(TrainBtn, TrianObj, TrianObj2); }
    void Shop();

private:
    void pick(const Ref<Button>& button, const Ref<SceneObject>& first, const Ref<SceneObject>& second);
};
