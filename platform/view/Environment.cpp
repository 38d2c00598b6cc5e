/*
 * Chooses the environment in effect and turns its fields into the values of a Lighting. onEnable()
 * and onDisable() keep the list of candidates, and Lighting::inEffect() asks current() for the
 * winner and then lighting() for its values. The choice is made afresh on each call, so a changed
 * priority or colour counts from the next one.
 */
#include "platform/view/Environment.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/RunStatic.h"
#include "platform/core/SceneObject.h"

namespace {
// The environments that are active and enabled, kept by their enable and disable calls.
RunStatic<std::vector<Ref<Environment>>> liveEnvironments;

// A sun must shine down on the scene: from below the ground it would light only what faces the
// ground and cast its shadows upwards.
bool shinesDown(Vec3 v) { return v.y < -1e-3f * v.length(); }
}  // namespace

void Environment::describe(Describe<Environment>& d) {
    d.field("priority", &Environment::priority, "of the enabled environments, the one of highest priority is in effect")
        .field("sunDirection", &Environment::sunDirection, "the direction the sunlight travels, downwards (its length does not matter)")
        .field("sunColor", &Environment::sunColor, "the sun's light; black for none")
        .field("skyAmbient", &Environment::skyAmbient, "the light from the sky on what faces up")
        .field("groundAmbient", &Environment::groundAmbient, "the light from the ground on what faces down")
        .field("horizon", &Environment::horizon, "the sky's colour at the horizon")
        .field("zenith", &Environment::zenith, "the sky's colour overhead")
        .field("fogColor", &Environment::fogColor, "what distant things fade into")
        .field("fogDensity", &Environment::fogDensity, "how fast they fade, per metre");
}

void Environment::start() {
    // This only reports; lighting() is where such a direction gets replaced.
    if (!shinesDown(sunDirection))
        LogError("Environment on " + gameObject().path() + ": sunDirection " + toText(sunDirection) +
                 " does not point down; the sun shines from where daylight's does");
}

void Environment::onEnable() { liveEnvironments.get().emplace_back(this); }

void Environment::onDisable() {
    auto& all = liveEnvironments.get();
    // Empty references are swept out along with this one.
    std::erase_if(all, [this](const Ref<Environment>& e) { return !e || e.get() == this; });
}

const Environment* Environment::current() {
    const Environment* best = nullptr;
    for (auto& ref : liveEnvironments.get()) {
        const Environment* e = ref.get();
        // The list alone does not decide: an entry may be empty or no longer active.
        if (!e || !e->isActiveAndEnabled()) continue;
        // Equal priorities go to the lower order key, so the order of enabling does not matter.
        // With priorities 0, 5 and 5, the first 5 beats the 0 and the second wins only if its key
        // is lower.
        if (!best || e->priority > best->priority || (e->priority == best->priority && e->orderKey() < best->orderKey())) best = e;
    }
    return best;
}

Lighting Environment::lighting() const {
    Lighting l;
    // Otherwise the default direction stays, while the environment's own colours still apply. A
    // zero vector fails the test too, as 0 is not below 0.
    if (shinesDown(sunDirection)) l.sunTravel = sunDirection;
    l.sun = sunColor;
    l.skyAmbient = skyAmbient;
    l.groundAmbient = groundAmbient;
    l.horizon = horizon;
    l.zenith = zenith;
    l.fog = fogColor;
    // A negative density counts as no fog.
    l.fogDensity = std::max(fogDensity, 0.0f);
    return l;
}

Lighting Lighting::inEffect() {
    const Environment* e = Environment::current();
    return e ? e->lighting() : Lighting{};
}
