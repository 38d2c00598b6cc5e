#pragma once
// A character that walks the scene's navigation mesh. The navigation back end plans the path
// to its destination and moves its object along it once a frame, after the per-frame calls,
// the delayed calls and the sequences (so a destination set in any of them counts in the same
// frame) and before the late per-frame calls (so a camera following it sees where it is now).
// It steers around the other agents and turns its object, about the vertical, to face where it
// goes. Settings are scene data; the rest is the back end's report of the latest move.
//
// An agent joins at its first run and at each later enable, at the mesh point nearest its
// object, and leaves when it is disabled, its object deactivated or removed. Putting its object
// somewhere by code puts the agent there, when the mesh is near. An agent with no mesh near it
// writes one error line and stands still until a later destination finds it on the mesh.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

class NavigationScene;

class NavMeshAgent : public Component {
    BUSY_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;          // most units per second
    float angularSpeed = 120;    // most degrees per second of turning
    float acceleration = 8;      // units per second per second
    float stoppingDistance = 0;  // stops this far before the destination
    float radius = 0.5f;
    float height = 2;

    // Plans a path to the mesh point nearest `target`. False when no mesh point is near it
    // (the agent then keeps the path it had).
    bool SetDestination(Vec3 target);

    Vec3 destination() const { return destination_; }  // the mesh point aimed at
    Vec3 velocity() const { return velocity_; }        // world units per second
    bool pathPending() const { return pathPending_; }  // asked for, not yet planned
    bool hasPath() const { return hasPath_; }
    // Along the path to the destination, plus the gap a path that cannot reach it leaves;
    // 0 with no destination.
    float remainingDistance() const { return remainingDistance_; }

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onRemove() override;

private:
    friend class NavigationScene;
    Vec3 destination_{};
    Vec3 velocity_{};
    float remainingDistance_ = 0;
    bool hasPath_ = false;
    bool pathPending_ = false;
    int slot_ = -1;  // the back end's handle while the agent takes part
};
