#pragma once
// A road as the autoplay drives it: points along the middle of the road, in order, each joined
// to the next both ways. Roads that list the same point object meet there, so a town's roads
// make one graph. The game never reads it; the town's data give it once for every level that
// drives through the town.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class AutoplayRoute : public Component {
    BUSY_COMPONENT(AutoplayRoute)
public:
    std::vector<Ref<SceneObject>> points;
};
