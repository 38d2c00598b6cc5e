#pragma once
// The light and air of a scene: the sun (the direction its light travels and its colour), the
// ambient light from the sky above and the ground below, the sky's colours at the horizon and
// overhead, and the fog. A level's root carries one; an evening, a rainy afternoon or a night
// carries its own, and switching environment objects (as changeenv does) switches the look.
// Among the enabled environments on active objects, the one of highest priority is in effect
// (of equal priorities, the first in scene order); with none, daylight.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

struct Lighting {
    Vec3 sunTravel{-0.45f, -1.0f, 0.35f};  // not normalised
    Color sun{0.74f, 0.70f, 0.62f, 1};
    Color skyAmbient{0.36f, 0.40f, 0.47f, 1};
    Color groundAmbient{0.22f, 0.20f, 0.18f, 1};
    Color horizon{0.80f, 0.87f, 0.94f, 1};
    Color zenith{0.36f, 0.60f, 0.90f, 1};
    Color fog{0.80f, 0.87f, 0.94f, 1};
    float fogDensity = 0.0035f;  // per metre

    // The lighting of the environment in effect, or daylight.
    static Lighting inEffect();
};

class Environment : public Component {
    BUSY_COMPONENT(Environment)
public:
    float priority = 0;
    Vec3 sunDirection = Lighting{}.sunTravel;  // where the sunlight goes: downwards
    Color sunColor = Lighting{}.sun;
    Color skyAmbient = Lighting{}.skyAmbient;
    Color groundAmbient = Lighting{}.groundAmbient;
    Color horizon = Lighting{}.horizon;
    Color zenith = Lighting{}.zenith;
    Color fogColor = Lighting{}.fog;
    float fogDensity = Lighting{}.fogDensity;

    // The environment in effect, or null.
    static const Environment* current();
    Lighting lighting() const;

    void start() override;  // a sun that does not shine down is reported once
    void onEnable() override;
    void onDisable() override;
};
