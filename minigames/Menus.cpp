/*
 * Holds the shared button, step and closing logic of the popups, with no state of its own: callers
 * pass in their step, buttons and items.
 */
#include "minigames/Menus.h"

#include "level/HUD_PopupManager.h"

namespace Menus {
namespace {
// The step as a button position, or -1 for a step outside 0…2 (compared exactly).
int positionOf(double step) {
    // A step of 1.0 gives 1, while 1.5 matches nothing and gives -1.
    for (int i = 0; i < 3; ++i)
        if (step == i) return i;
    return -1;
}
}  // namespace

void offerStep(double step, const Buttons& buttons) {
    const int at = positionOf(step);
    if (at < 0) return;
    for (int i = 0; i < 3; ++i) buttons[i]->interactable = i == at;
}

void pickAtStep(int& step, const Buttons& buttons, const Items& items) {
    const int at = positionOf(step);
    if (at < 0) return;
    for (int i = 0; i < 3; ++i)
        if (i != at) buttons[i]->interactable = false;
    // Step 2 wraps to (2 + 1) % 3 = 0. It is stored before the item runs, so an item that reads
    // the step sees the next one.
    step = (at + 1) % 3;
    items[at]();
}

void closeMenu(SceneObject& panel) {
    panel.SetActive(false);
    HUD_PopupManager::InstanceHUD.get()->onshowcontrol();
}

void showControls(UILayer& vehicle, UILayer& onFoot, SceneObject& navigation, bool shown) {
    vehicle.setEnabled(shown);
    onFoot.setEnabled(shown);
    navigation.SetActive(shown);
}
}  // namespace Menus
