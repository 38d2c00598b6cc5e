#include "platform/view/ParticleEffect.h"

#include "platform/core/Time.h"

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
    d.field("duration", &ParticleEffect::duration)
        .field("count", &ParticleEffect::count)
        .field("speed", &ParticleEffect::speed)
        .field("size", &ParticleEffect::size)
        .field("color", &ParticleEffect::color);
}

void ParticleEffect::onEnable() { startedAt_ = Time::time(); }

float ParticleEffect::elapsed() const { return static_cast<float>(Time::time() - startedAt_); }
