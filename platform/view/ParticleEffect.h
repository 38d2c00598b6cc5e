#pragma once
// A short burst of particles: it plays once, for `duration` seconds of scaled time, from the
// moment its object is shown (a copy of a template carrying it plays when it is put into the
// scene). Whoever puts it there removes it; the renderer draws the burst while it plays.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

class ParticleEffect : public Component {
    BUSY_COMPONENT(ParticleEffect)
public:
    float duration = 1;
    int count = 24;     // particles in the burst
    float speed = 2;    // how fast they fly outwards, units per second
    float size = 0.1f;  // of one particle
    Color color{};

    // Seconds since the burst began, and whether it is still playing.
    float elapsed() const;
    bool playing() const { return isActiveAndEnabled() && elapsed() < duration; }

    void onEnable() override;

private:
    double startedAt_ = 0;
};
