/*
 * Describes the map's camera, centre object and turning mode for reflection; the component has no
 * update code of its own.
 */
#include "platform/view/MinimapKit.h"

void MinimapKit::describe(Describe<MinimapKit>& d) {
    d.field("playerCamera", &MinimapKit::playerCamera, "the camera the map is seen through; the level flow points it at the player's")
        .field("playerTransform", &MinimapKit::playerTransform, "the object the map is drawn around")
        .field("turnsWithCamera", &MinimapKit::turnsWithCamera, "the map turns so that the camera's heading is up; otherwise north (+z) is");
}
