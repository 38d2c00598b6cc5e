/*
 * Times a burst from the moment it is enabled, so enabling it again starts the count from zero.
 */
#include "platform/view/ParticleEffect.h"

#include "platform/core/Time.h"

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
    d.field("duration", &ParticleEffect::duration, "how long the burst plays once shown, in seconds of scaled time")
        .field("count", &ParticleEffect::count, "particles in the burst")
        .field("speed", &ParticleEffect::speed, "how fast they fly outwards, units per second")
        .field("size", &ParticleEffect::size, "size of one particle")
        .field("color", &ParticleEffect::color, "colour of the particles");
}

void ParticleEffect::onEnable() { startedAt_ = Time::time(); }

// The subtraction is done in double and only the difference is narrowed, which keeps short times
// exact when the clock is large.
float ParticleEffect::elapsed() const { return static_cast<float>(Time::time() - startedAt_); }
