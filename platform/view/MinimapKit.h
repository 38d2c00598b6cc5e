#pragma once
// The HUD navigation map: it draws the map around the player transform, seen through the
// player camera. The level flow and the vehicle switch point it at the camera of the state the
// player is in. The map keeps north (+z) at its top, the player's arrow turning on it, unless
// it is set to turn with the camera.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/view/Camera.h"

class MinimapKit : public Component {
    BUSY_COMPONENT(MinimapKit)
public:
    Ref<Camera> playerCamera;
    Ref<SceneObject> playerTransform;
    bool turnsWithCamera = false;
};
