/*
 * Registers the kit's camera and player transform as described fields.
 */
#include "platform/kits/MinimapKit.h"

void MinimapKit::describe(Describe<MinimapKit>& d) {
    d.field("playerCamera", &MinimapKit::playerCamera).field("playerTransform", &MinimapKit::playerTransform);
}
