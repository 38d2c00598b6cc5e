#pragma once
// Settings of the player for the scene; its one act is to note, at its first run, where it
// starts: its position plus `offset`.
#include "platform/Platform.h"

class PlayerController : public Component {
    BUSY_COMPONENT(PlayerController)
public:
    float MaxRay = 0;
    Vec3 offset{};

    void start() override;

private:
    Vec3 startP{};
};
