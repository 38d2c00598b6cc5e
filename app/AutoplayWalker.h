#pragma once
// How the autoplay walks: a path across a navigation mesh of the level as it stands (built
// again for each new goal, so what opened or moved since counts), followed with a finger on
// the movement stick, pushed the way the camera faces. Where the mesh does not reach (the
// town counts for nothing in it) it walks straight at the goal.
#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayHands.h"
#include "app/AutoplayScreen.h"
#include "engine/nav/NavPathfinder.h"

class CharacterMover;

class AutoplayWalker {
public:
    // One frame of walking the player towards `goal`. True once the player stands within
    // `near` of it across the ground; false while on the way, or when the stick does not
    // take the player (then trouble() says why).
    bool walk(const AutoplayScreen& screen, AutoplayHands& hands, SceneObject& player, Vec3 goal, float near, double now);
    // Places to keep out of (a zone that fails the level), counted when a path is next planned.
    void avoid(std::vector<NavPathfinder::Box> zones) { avoid_ = std::move(zones); }
    // Stands still: the finger off the stick.
    void stop(AutoplayHands& hands);
    // A new level: the next walk builds its mesh afresh.
    void reset();
    const std::string& trouble() const { return trouble_; }

private:
    void plan(const AutoplayScreen& screen, Vec3 from, Vec3 goal, double now);
    Vec3 nextCorner(Vec3 at);
    // True each time the player has again not got anywhere for a while.
    bool stuck(Vec3 at, double now);

    std::vector<NavPathfinder::Box> avoid_;
    std::unique_ptr<NavPathfinder> mesh_;
    bool meshTried_ = false;
    Vec3 meshGoal_{};  // the goal the mesh was built for
    std::vector<Vec3> path_;
    size_t corner_ = 0;
    double plannedAt_ = -1;
    Vec3 progressAt_{};         // where the player last got somewhere, and when
    double progressSince_ = -1;
    double replannedStuck_ = -1;
    std::string trouble_;
};
