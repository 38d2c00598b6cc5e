#pragma once
// Catches what falls out of the world. The town has walls at its edges that a car and a walker
// cannot pass; should the player or the player's car still get below `floor` (off the edge, or
// through the ground), it is put back on the nearest road, standing still, facing along the
// road the way it was heading, and the player is told. A road is an object whose children, in
// order, mark the road's centre line.
#include <string>
#include <vector>

#include "platform/Platform.h"

class RoadRescue : public Component {
    BUSY_COMPONENT(RoadRescue)
public:
    std::vector<Ref<SceneObject>> roads;
    float floor = -5;  // world height below which something has fallen out of the world
    std::string message = "Off the edge of town! Back on the road.";

    void update() override;

private:
    struct Place {
        Vec3 position;
        Quat rotation;
    };
    // The nearest point of a centre line to `at`, facing the way along it closest to `heading`.
    bool nearestPlace(Vec3 at, Vec3 heading, Place& place) const;
    void putBack(SceneObject& fallen);
};
