#pragma once
// The dinner menu of the kitchen: fry pan, milk, cereal, one item each time the menu is used,
// always in that order; it reports nothing back. The step is the menu's own and starts at the fry
// pan whenever the scene loads, so a restarted level offers its items as at its first start.
#include "minigames/Menus.h"
#include "platform/Platform.h"

class PopMenuForKitchien : public Component {
    BUSY_COMPONENT(PopMenuForKitchien)
public:
    int checker = 0;  // 0 fry pan next, 1 milk, 2 cereal; any other value freezes the menu

    Ref<Button> FripanBtn;
    Ref<Button> MilkbtnBtn;
    Ref<Button> CerelacBtn;
    Ref<SceneObject> fripanObjOnTab;  // the fry pan in its place, before it is chosen
    Ref<SceneObject> spoonObjOnTab;
    Ref<SceneObject> fripanObj;       // the fry pan in use
    Ref<SceneObject> spoonObj;
    Ref<SceneObject> MilkObj;
    Ref<SceneObject> CerlelacObj;
    Ref<SceneObject> popmenuPanel;    // hiding it closes the menu

    void update() override;

    // Performs the current step's item and moves the step on, whichever item button calls it.
    void onclick2();
    // The items alone: shown without moving the step.
    void fripan();
    void Milk();
    void cerelac();

private:
    Menus::Buttons buttons() { return {&*FripanBtn, &*MilkbtnBtn, &*CerelacBtn}; }
};
