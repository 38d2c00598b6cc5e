#pragma once
// What the mini-game popups have in common: the item buttons and the closing of the choice
// menus (kitchen, shop, bath), and the switch of the player's controls behind a popup.
// The kitchen and bath menus walk three items in a fixed order, one item each time they are
// used: step 0 offers the first item, 1 the second, 2 the third. Any other step is left alone,
// which freezes the menu.
#include <array>
#include <functional>

#include "platform/Platform.h"

namespace Menus {
using Buttons = std::array<Button*, 3>;
using Items = std::array<std::function<void()>, 3>;

// The buttons the step allows: the step's own on, the other two off. The first item's own is
// switched on too, so a menu that comes round to it again (or starts there with the button off
// in the scene) never opens with nothing to press while it holds the player's controls.
void offerStep(double step, const Buttons& buttons);
// A press of any item button: the other buttons off, the step moved on (0 → 1 → 2 → 0), then
// the step's item. A step outside 0…2 does nothing.
void pickAtStep(int& step, const Buttons& buttons, const Items& items);
// Hides the menu's panel (the popup closes) and gives the player the controls back.
void closeMenu(SceneObject& panel);
// Both control layers and the HUD navigation (minimap) display, on or off together.
void showControls(UILayer& vehicle, UILayer& onFoot, SceneObject& navigation, bool shown);
}  // namespace Menus
