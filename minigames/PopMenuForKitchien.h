#pragma once
// The dinner menu of the kitchen: fry pan, milk, cereal, one item each time the menu is used,
// always in that order. The step is class-wide and lives for the whole run, across scene loads
// and restarts, so the menu walks on through the day; it reports nothing back.
#include "minigames/Menus.h"
#include "platform/Platform.h"

class PopMenuForKitchien : public Component {
    BUSY_COMPONENT(PopMenuForKitchien)
public:
    // 0 fry pan next, 1 milk, 2 cereal; any other value freezes every dinner menu.
    static inline RunStatic<int> checker;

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
