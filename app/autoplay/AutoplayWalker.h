#pragma once
// How the autoplay walks: a path across a navigation mesh of the level as it stands (looked at
// again for each new goal, and built again when what opened or moved since changed it), with
// the ground the game's own mesh leaves out (the town) round the way there, followed with a
// finger on the movement stick, pushed the way the camera faces. It sets off to the nearest
// mesh point it can walk to; past the mesh's end it walks straight at the goal.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/AutoplayHands.h"
#include "app/autoplay/AutoplayScreen.h"
#include "engine/nav/NavPathfinder.h"

class CharacterMover;

// A box the walker keeps out of, in the world.
struct WalkObstacle {
    Vec3 centre;
    Quat rotation;
    Vec3 size;
};

// The ground the walker's mesh is built from between two points: the game's mesh geometry and
// the places that mesh leaves out round the way (the level checker asks the same).
NavGeometry walkerGeometry(const std::vector<std::unique_ptr<SceneObject>>& roots, Vec3 from, Vec3 goal);

class AutoplayWalker {
public:
    static constexpr float kWalkerRadius = 0.35f;  // the player's capsule and a little room
    static constexpr float kWalkerHeight = 1.8f;

    // One frame of walking the player towards `goal`. True once the player stands within
    // `near` of it across the ground; false while on the way, or when the stick does not
    // take the player (then trouble() says why).
    bool walk(const AutoplayScreen& screen, AutoplayHands& hands, SceneObject& player, Vec3 goal, float near, double now);
    // Places to keep out of (a zone that fails the level), counted when a path is next planned.
    void avoid(std::vector<WalkObstacle> zones) { avoid_ = std::move(zones); }
    // Stands still: the finger off the stick.
    void stop(AutoplayHands& hands);
    // A new level: the next walk builds its mesh afresh.
    void reset();
    const std::string& trouble() const { return trouble_; }

private:
    void plan(const AutoplayScreen& screen, const SceneObject& player, Vec3 from, Vec3 goal, double now);
    // Where the player joins the mesh: the nearest mesh point she can walk to in a straight line
    // (the nearest of all may lie behind a wall, when she stands in a corner the mesh leaves out).
    Vec3 setOff(const SceneObject& player, Vec3 at) const;
    Vec3 nextCorner(Vec3 at);
    // True each time the player has again not got anywhere for a while.
    bool stuck(Vec3 at, double now);

    std::vector<WalkObstacle> avoid_;
    std::unique_ptr<NavPathfinder> mesh_;
    uint64_t meshFingerprint_ = 0;  // of the geometry the mesh was built from
    bool looked_ = false;           // at the geometry, for the goal of meshGoal_
    Vec3 meshGoal_{};
    std::vector<Vec3> path_;
    size_t corner_ = 0;
    double plannedAt_ = -1;
    Vec3 progressAt_{};         // where the player last got somewhere, and when
    double progressSince_ = -1;
    double replannedStuck_ = -1;
    std::string trouble_;
};
