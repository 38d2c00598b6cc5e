#pragma once
// The navigation back end, on Detour and DetourCrowd. A scene's mesh is built when its first
// agent joins, from the static geometry active in the scene at that moment (NavGeometry.h), for
// the widest and tallest agent the scene holds: in the play scene the levels not being played
// stay inactive, so the mesh is the level's own. It is built in milliseconds (bench/NavBench),
// so nothing is cached. Once a frame, after the sequences and before the late per-frame calls,
// the crowd plans the paths asked for, steers every agent around the others and the obstacles
// (each one a crowd member that never steers, put where its object is before the crowd moves),
// and the agents' objects, headings and reports are written back.
#include <memory>
#include <vector>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshBuild.h"
#include "platform/nav/Navigation.h"

class SceneObject;

class NavWorld : public FrameStage, public NavigationScene {
public:
    NavWorld();
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // FrameStage
    void sceneChanged() override;
    void moveAgents(float dt) override;

    // NavigationScene
    void agentJoined(NavMeshAgent& a) override;
    void agentLeft(NavMeshAgent& a) override;
    bool setDestination(NavMeshAgent& a, Vec3 target) override;
    void obstacleJoined(NavMeshObstacle& o) override;
    void obstacleLeft(NavMeshObstacle& o) override;

    // The mesh a scene gets when its first agent joins.
    static NavMeshBuild buildFor(const std::vector<std::unique_ptr<SceneObject>>& roots);

    // For tests and benchmarks.
    bool hasMesh() const;
    // The mesh point nearest `p` within the search box of destinations; false when none.
    bool nearestPoint(Vec3 p, Vec3& onMesh) const;
    // The scene's mesh as polygon edges (the inspector draws them); none before it is built.
    std::vector<std::pair<Vec3, Vec3>> meshLines() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
