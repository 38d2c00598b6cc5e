#pragma once
// How its object and everything below it count for the navigation mesh, over the defaults:
// a plane, and any shape or solid collider no taller than a step (0.4) or ten times wider than
// tall, is a floor to walk on; any other is an obstacle; things that move (bodies that are not
// static, animated characters and props, agents) and UI count for nothing, and so do trigger
// volumes and inactive objects. A nearer NavMeshArea below overrides this one.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

enum class NavArea { Walkable, Obstacle, Ignored };
BUSY_ENUM(NavArea, "Walkable", "Obstacle", "Ignored");

class NavMeshArea : public Component {
    BUSY_COMPONENT(NavMeshArea)
public:
    NavArea area = NavArea::Walkable;
};
