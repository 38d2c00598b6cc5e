#pragma once
// How the autoplay drives: along the town's roads (the AutoplayRoute marks) from where the car
// is to the road point nearest the goal, then off the road to the goal itself, with the car
// keys: the throttle to keep a speed that suits the bend ahead and the distance left, the
// brake to slow and stop, the steering towards a point a little way ahead on the route. A goal
// behind the car, or a wall it ran into, it backs up from with the wheels turned the other way.
#include <set>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayHands.h"
#include "app/autoplay/AutoplayScreen.h"

class CarController;

class AutoplayDriver {
public:
    // One frame of driving the car towards `goal`; true once it stands still within `near` of
    // it across the ground. With `rollOn` it comes at speed, slowing only to be able to stop
    // that far past the goal (a volume that counts the car as it enters, a finish line); with
    // none it slows to stop at the goal.
    bool drive(const AutoplayScreen& screen, AutoplayHands& hands, const CarController& car, Vec3 goal, float near,
               float rollOn, double now);
    // Brakes to a stop; true once the car stands still.
    bool stop(AutoplayHands& hands, const CarController& car);
    void reset();

    // The route from `from` to `goal` over the roads of the scene: where it joins the nearest
    // road, the road points between, where it leaves the road nearest the goal, and the goal.
    static std::vector<Vec3> routeOver(const AutoplayScreen& screen, Vec3 from, Vec3 goal);

private:
    // The fastest the car may go at `along` on leg `leg` of the route, to be slow enough at each
    // bend ahead, braking for it on the way.
    float speedForBendsAhead(const CarController& car, size_t leg, float along) const;
    // Backing up: to turn round towards a goal behind the car, or off what it ran into.
    bool reverse(AutoplayHands& hands, const CarController& car, float angle, double now);

    std::vector<Vec3> route_;
    Vec3 routeGoal_{};
    double reversingSince_ = -1;
    double stalledSince_ = -1;  // the throttle held and the car not moving
};
