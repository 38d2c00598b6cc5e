#pragma once
// A character that walks by other means (the player, on her movement stick) which the walkers
// steer around and keep out of as they keep out of each other: to them it stands where its
// object stands and goes where it goes. It takes part from its first run while it is enabled on
// an active object, and not while its object is away from the mesh (in a car).
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class NavMeshObstacle : public Component {
    BUSY_COMPONENT(NavMeshObstacle)
public:
    float radius = 0.4f;
    float height = 1.8f;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onRemove() override;
};
