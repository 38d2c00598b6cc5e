#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/nav/NavMeshLines.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/run/Run.h"

namespace {
constexpr int kOffMesh = -2;                  // joined, but no mesh near: reported once
constexpr float kSnapExtents[3] = {2, 2, 2};  // how far a point is looked for on the mesh
constexpr int kQueryNodes = 2048;
constexpr int kMinCrowd = 32;
constexpr int kStraightPathMax = 256;
constexpr int kSettleSearch = 256;  // polygons looked at round the end of a path that falls short
constexpr float kMovedByCode = 1e-3f;  // an object this far from where the crowd put it was moved
constexpr float kTurnSpeed = 0.1f;     // slower than this an agent keeps its heading
constexpr float kFacing = 0.99999f;    // the cosine within which it faces where it goes
constexpr unsigned char kAvoidance = 0;
constexpr float kApproachRadii = 3;  // the final approach, in agent radii from the path's end

struct CrowdFree {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};
struct QueryFree {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

void forEachObject(const SceneObject& o, const auto& visit) {
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) forEachObject(*o.child(i), visit);
}

// The mesh is eroded by the widest agent of the scene and kept clear above by the tallest,
// whether active yet or not, so that every one of them fits wherever the mesh goes.
NavBuildSettings settingsFor(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    NavBuildSettings s;
    bool any = false;
    for (auto& r : roots)
        forEachObject(*r, [&](const SceneObject& o) {
            for (auto& c : o.components())
                if (auto* a = dynamic_cast<const NavMeshAgent*>(c.get())) {
                    s.agentRadius = any ? std::max(s.agentRadius, a->radius) : a->radius;
                    s.agentHeight = any ? std::max(s.agentHeight, a->height) : a->height;
                    any = true;
                }
        });
    return s;
}

// Avoidance only where there is something to avoid: an agent with no other agent near it last
// frame follows its path, which already keeps off walls. And avoidance keeps an agent an extra
// radius off the mesh's edges, so on its final approach an agent steers straight in: a
// destination on an edge (a snapped one, the end of a path that falls short) is reached
// instead of circled.
dtCrowdAgentParams paramsOf(const NavMeshAgent& a, bool avoiding) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = a.radius * 6;
    p.pathOptimizationRange = a.radius * 30;  // read only with visibility shortcuts, which cost more than they save
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
    if (avoiding) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = kAvoidance;
    return p;
}

// An obstacle is a crowd member that never steers: the agents see it as a neighbour to keep
// apart from and to avoid, going the way it goes.
dtCrowdAgentParams paramsOf(const NavMeshObstacle& o) {
    dtCrowdAgentParams p{};
    p.radius = o.radius;
    p.height = o.height;
    p.maxAcceleration = 1;
    p.maxSpeed = 0;
    p.collisionQueryRange = o.radius * 6;
    p.pathOptimizationRange = o.radius * 30;
    p.obstacleAvoidanceType = kAvoidance;
    return p;
}

bool sameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.updateFlags == b.updateFlags;
}

bool pending(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING || ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

struct NavWorld::Impl {
    struct Slot {
        NavMeshAgent* agent = nullptr;  // agents leave before they go, so this stays valid
        Vec3 written{};                 // where the crowd last put the object
        bool aiming = false;            // has a destination
        bool stopped = false;           // came within its stopping distance
        bool settled = false;           // a path that cannot reach was moved to its nearest end
        Vec3 destination{};
        dtPolyRef destinationRef = 0;
        dtCrowdAgentParams applied{};
        // The path's length beyond the crowd's last corner, while that corner and the target stay.
        float tail = -1;
        Vec3 tailFrom{}, tailTarget{};
    };

    bool tried = false;  // the mesh of this scene was built, or failed
    NavMeshPtr mesh;
    std::unique_ptr<dtNavMeshQuery, QueryFree> query;
    std::unique_ptr<dtCrowd, CrowdFree> crowd;
    int capacity = 0;
    float crowdRadius = 0;
    std::vector<Slot> slots;  // by crowd index
    size_t live = 0;
    struct Obstacle {
        NavMeshObstacle* obstacle = nullptr;  // obstacles leave before they go
        int idx = -1;                         // in the crowd, once it has been put there
        Vec3 last{};
    };
    std::vector<Obstacle> obstacles;
    dtQueryFilter filter;

    bool ensureMesh();
    bool ensureCrowd(size_t agents, float radius);
    bool nearest(Vec3 p, dtPolyRef& ref, Vec3& onMesh) const;
    void warp(int idx, Vec3 to);
    float pathLength(const dtCrowdAgent& ag, Slot& s) const;
    void settleShort(int idx);
    void reportMove(int idx, float dt);
    void placeObstacles(float dt);
};

bool NavWorld::Impl::ensureMesh() {
    if (tried) return mesh != nullptr;
    tried = true;
    Run& run = Run::current();
    NavMeshBuild b = NavWorld::buildFor(run.scene().all());
    if (!b.mesh) {
        LogError("navigation: scene " + run.scene().name() + " has no mesh for its agents: " + b.error);
        return false;
    }
    mesh = std::move(b.mesh);
    query.reset(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
        LogError("navigation: the mesh query could not be set up");
        mesh.reset();
        return false;
    }
    return true;
}

// A crowd has a fixed number of places and a widest agent; outgrowing either makes a new one
// that takes every agent over where it stands, still aiming where it was.
bool NavWorld::Impl::ensureCrowd(size_t agents, float radius) {
    if (crowd && static_cast<size_t>(capacity) >= agents && crowdRadius >= radius) return true;
    int cap = std::max(kMinCrowd, capacity);
    while (static_cast<size_t>(cap) < agents) cap *= 2;
    const float r = std::max(radius, crowdRadius);
    std::unique_ptr<dtCrowd, CrowdFree> next(dtAllocCrowd());
    if (!next || !next->init(cap, r, mesh.get())) {
        LogError("navigation: a crowd of " + std::to_string(cap) + " agents could not be set up");
        return false;
    }
    dtObstacleAvoidanceParams avoid = *next->getObstacleAvoidanceParams(kAvoidance);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    next->setObstacleAvoidanceParams(kAvoidance, &avoid);

    std::vector<Slot> moved(static_cast<size_t>(cap));
    for (size_t i = 0; i < slots.size(); ++i) {
        Slot& s = slots[i];
        if (!s.agent) continue;
        const dtCrowdAgent* old = crowd->getAgent(static_cast<int>(i));
        const int idx = next->addAgent(old->npos, &s.applied);
        if (idx < 0) continue;
        if (s.aiming && !s.stopped) next->requestMoveTarget(idx, s.destinationRef, &s.destination.x);
        slotOf(*s.agent) = idx;
        moved[static_cast<size_t>(idx)] = s;
    }
    crowd = std::move(next);
    slots = std::move(moved);
    for (Obstacle& o : obstacles) o.idx = -1;
    capacity = cap;
    crowdRadius = r;
    return true;
}

bool NavWorld::Impl::nearest(Vec3 p, dtPolyRef& ref, Vec3& onMesh) const {
    ref = 0;
    if (!query) return false;
    float at[3];
    if (dtStatusFailed(query->findNearestPoly(&p.x, kSnapExtents, &filter, &ref, at)) || !ref) return false;
    onMesh = vec(at);
    return true;
}

// Put back on the mesh where code moved its object: a fresh start there, aiming where it was.
void NavWorld::Impl::warp(int idx, Vec3 to) {
    Slot& s = slots[static_cast<size_t>(idx)];
    dtPolyRef ref;
    Vec3 onMesh;
    if (!nearest(to, ref, onMesh)) return;
    dtCrowdAgent* ag = crowd->getEditableAgent(idx);
    ag->corridor.reset(ref, &onMesh.x);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0;
    ag->targetReplanTime = 0;
    ag->nneis = 0;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVcopy(ag->npos, &onMesh.x);
    ag->desiredSpeed = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    if (s.aiming && !s.stopped) crowd->requestMoveTarget(idx, s.destinationRef, &s.destination.x);
}

// Along the corridor to its target: the crowd's corners, then, when they do not reach the end,
// the rest of the straight path, walked again only when the last corner or the target moves.
float NavWorld::Impl::pathLength(const dtCrowdAgent& ag, Slot& s) const {
    const Vec3 from = vec(ag.npos);
    const Vec3 target = vec(ag.corridor.getTarget());
    if (ag.ncorners == 0) return distance(from, target);
    float corners = distance(from, vec(ag.cornerVerts));
    for (int i = 1; i < ag.ncorners; ++i) corners += distance(vec(ag.cornerVerts + 3 * (i - 1)), vec(ag.cornerVerts + 3 * i));
    if (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) return corners;
    const Vec3 last = vec(ag.cornerVerts + 3 * (ag.ncorners - 1));
    if (s.tail >= 0 && last == s.tailFrom && target == s.tailTarget) return corners + s.tail;
    float points[kStraightPathMax * 3];
    int n = 0;
    query->findStraightPath(ag.npos, ag.corridor.getTarget(), ag.corridor.getPath(), ag.corridor.getPathCount(), points,
                            nullptr, nullptr, &n, kStraightPathMax);
    if (n == 0) return distance(from, target);
    float whole = distance(from, vec(points));
    for (int i = 1; i < n; ++i) whole += distance(vec(points + 3 * (i - 1)), vec(points + 3 * i));
    whole += distance(vec(points + 3 * (n - 1)), target);
    s.tail = std::max(0.0f, whole - corners);
    s.tailFrom = last;
    s.tailTarget = target;
    return whole;
}

// The crowd ends a path that cannot reach its destination in the last polygon the search came
// to, which is near the destination, not nearest: look round it for the reachable point that is.
void NavWorld::Impl::settleShort(int idx) {
    Slot& s = slots[static_cast<size_t>(idx)];
    s.settled = true;
    const dtCrowdAgent& ag = *crowd->getAgent(idx);
    const float* end = ag.corridor.getTarget();
    const float gap = distance(vec(end), s.destination);
    dtPolyRef around[kSettleSearch];
    int n = 0;
    query->findPolysAroundCircle(ag.corridor.getLastPoly(), end, 2 * gap, &filter, around, nullptr, nullptr, &n, kSettleSearch);
    dtPolyRef best = 0;
    Vec3 bestAt{};
    float bestGap = gap - 1e-3f;
    for (int i = 0; i < n; ++i) {
        Vec3 p;
        if (dtStatusFailed(query->closestPointOnPoly(around[i], &s.destination.x, &p.x, nullptr))) continue;
        if (const float d = distance(p, s.destination); d < bestGap) {
            bestGap = d;
            best = around[i];
            bestAt = p;
        }
    }
    if (best) crowd->requestMoveTarget(idx, best, &bestAt.x);
}

void NavWorld::Impl::reportMove(int idx, float dt) {
    Slot& s = slots[static_cast<size_t>(idx)];
    NavMeshAgent& a = *s.agent;
    const dtCrowdAgent& ag = *crowd->getAgent(idx);
    SceneObject& o = a.gameObject();
    const Vec3 at = vec(ag.npos), vel = vec(ag.vel);
    o.setPosition(at);
    s.written = o.position();
    // Turn about the vertical towards where it goes, at most angularSpeed degrees a second.
    // Already facing its way (most frames of a straight walk): no angles to work out.
    const float flat = std::sqrt(vel.x * vel.x + vel.z * vel.z);
    const Vec3 f = o.forward();
    if (flat > kTurnSpeed && (f.x * vel.x + f.z * vel.z) < kFacing * flat * std::sqrt(f.x * f.x + f.z * f.z)) {
        const float deg = 180 / std::numbers::pi_v<float>;
        const float yaw = std::atan2(f.x, f.z) * deg, want = std::atan2(vel.x, vel.z) * deg;
        const float turn = std::remainder(want - yaw, 360.0f), most = a.angularSpeed * dt;
        o.setRotation(Quat::euler({0, yaw + std::clamp(turn, -most, most), 0}));
    }

    AgentState st = stateOf(a);
    st.velocity = vel;
    st.pathPending = s.aiming && pending(ag);
    st.hasPath = s.aiming;
    if (!s.aiming) {
        st.remainingDistance = 0;
    } else if (ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
        // A path that cannot reach the destination ends short of it: the gap counts too, so
        // an unreachable destination never reads as reached.
        const float gap = distance(vec(ag.corridor.getTarget()), s.destination);
        st.remainingDistance = pathLength(ag, s) + gap;
        if (gap > 1e-3f && !s.settled) settleShort(idx);
        // Braking from here at full deceleration stops it at its stopping distance.
        const float braking = a.acceleration > 0 ? dot(vel, vel) / (2 * a.acceleration) : 0;
        if (a.stoppingDistance > 0 && st.remainingDistance <= a.stoppingDistance + braking) {
            crowd->resetMoveTarget(idx);
            s.stopped = true;
        }
    } else {
        st.remainingDistance = distance(at, s.destination);
    }
    report(a, st);
}

NavMeshBuild NavWorld::buildFor(const std::vector<std::unique_ptr<SceneObject>>& roots) {
    const NavBuildSettings settings = settingsFor(roots);
    return buildNavMesh(gatherNavGeometry(roots, settings.stepHeight), settings);
}

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() = default;

void NavWorld::sceneChanged() { impl_ = std::make_unique<Impl>(); }

void NavWorld::agentJoined(NavMeshAgent& a) {
    Impl& m = *impl_;
    int& slot = slotOf(a);
    if (slot >= 0 || !a.isActiveAndEnabled()) return;
    if (!m.ensureMesh()) {
        slot = kOffMesh;
        return;
    }
    dtPolyRef ref;
    Vec3 onMesh;
    if (!m.nearest(a.gameObject().position(), ref, onMesh)) {
        if (slot != kOffMesh)
            LogError("NavMeshAgent on " + a.gameObject().path() + ": no navigation mesh near " + toText(a.gameObject().position()));
        slot = kOffMesh;
        return;
    }
    if (!m.ensureCrowd(m.live + m.obstacles.size() + 1, a.radius)) return;
    const dtCrowdAgentParams params = paramsOf(a, true);
    const int idx = m.crowd->addAgent(&onMesh.x, &params);
    if (idx < 0) {
        LogError("NavMeshAgent on " + a.gameObject().path() + ": the crowd took no more agents");
        return;
    }
    Impl::Slot& s = m.slots[static_cast<size_t>(idx)];
    s = Impl::Slot{};
    s.agent = &a;
    s.applied = params;
    a.gameObject().setPosition(onMesh);
    s.written = a.gameObject().position();
    slot = idx;
    ++m.live;
    report(a, AgentState{});
}

void NavWorld::agentLeft(NavMeshAgent& a) {
    Impl& m = *impl_;
    int& slot = slotOf(a);
    if (slot >= 0 && m.crowd && m.slots[static_cast<size_t>(slot)].agent == &a) {
        m.crowd->removeAgent(slot);
        m.slots[static_cast<size_t>(slot)] = Impl::Slot{};
        --m.live;
    }
    slot = -1;
    report(a, AgentState{});
}

bool NavWorld::setDestination(NavMeshAgent& a, Vec3 target) {
    Impl& m = *impl_;
    if (slotOf(a) < 0) agentJoined(a);
    const int idx = slotOf(a);
    if (idx < 0) return false;
    dtPolyRef ref;
    Vec3 onMesh;
    if (!m.nearest(target, ref, onMesh)) return false;
    Impl::Slot& s = m.slots[static_cast<size_t>(idx)];
    // Aiming again at the same point keeps the path (a follower asks every frame).
    const dtCrowdAgent& ag = *m.crowd->getAgent(idx);
    if (s.aiming && distance(onMesh, s.destination) < 1e-4f && ag.targetState != DT_CROWDAGENT_TARGET_FAILED) return true;
    m.crowd->requestMoveTarget(idx, ref, &onMesh.x);
    s.aiming = true;
    s.stopped = false;
    s.settled = false;
    s.destination = onMesh;
    s.destinationRef = ref;
    AgentState st = stateOf(a);
    st.destination = onMesh;
    st.pathPending = true;
    st.hasPath = true;
    st.remainingDistance = distance(vec(ag.npos), onMesh);
    report(a, st);
    return true;
}

// Each obstacle where its object stands now, going the way it went since the last move; one
// away from the mesh (in a car, off the edge) is left out until it comes back.
void NavWorld::Impl::placeObstacles(float dt) {
    for (Obstacle& o : obstacles) {
        const NavMeshObstacle& ob = *o.obstacle;
        const Vec3 at = ob.gameObject().position();
        dtPolyRef ref;
        Vec3 onMesh;
        const bool near = nearest(at, ref, onMesh) && std::abs(onMesh.y - at.y) < ob.height;
        if (o.idx < 0 && near && ensureCrowd(live + obstacles.size(), ob.radius)) {
            const dtCrowdAgentParams params = paramsOf(ob);
            o.idx = crowd->addAgent(&onMesh.x, &params);
            o.last = at;
        }
        if (o.idx < 0) continue;
        if (!near) {
            crowd->removeAgent(o.idx);
            o.idx = -1;
            continue;
        }
        dtCrowdAgent* ag = crowd->getEditableAgent(o.idx);
        Vec3 vel = (at - o.last) / dt;
        vel.y = 0;
        ag->corridor.reset(ref, &onMesh.x);
        dtVcopy(ag->npos, &onMesh.x);
        dtVcopy(ag->vel, &vel.x);
        dtVcopy(ag->dvel, &vel.x);
        dtVcopy(ag->nvel, &vel.x);
        o.last = at;
    }
}

void NavWorld::obstacleJoined(NavMeshObstacle& o) {
    Impl& m = *impl_;
    for (const Impl::Obstacle& known : m.obstacles)
        if (known.obstacle == &o) return;
    m.obstacles.push_back({&o, -1, o.gameObject().position()});
}

void NavWorld::obstacleLeft(NavMeshObstacle& o) {
    Impl& m = *impl_;
    std::erase_if(m.obstacles, [&](const Impl::Obstacle& known) {
        if (known.obstacle != &o) return false;
        if (known.idx >= 0 && m.crowd) m.crowd->removeAgent(known.idx);
        return true;
    });
}

void NavWorld::moveAgents(float dt) {
    Impl& m = *impl_;
    if (!m.crowd || m.live == 0 || dt <= 0) return;
    m.placeObstacles(dt);
    for (size_t i = 0; i < m.slots.size(); ++i) {
        Impl::Slot& s = m.slots[i];
        if (!s.agent) continue;
        const int idx = static_cast<int>(i);
        const dtCrowdAgent& ag = *m.crowd->getAgent(idx);
        const bool approaching = s.aiming && ag.targetState == DT_CROWDAGENT_TARGET_VALID &&
                                 dtVdist2D(ag.npos, ag.corridor.getTarget()) < kApproachRadii * s.agent->radius;
        const dtCrowdAgentParams params = paramsOf(*s.agent, ag.nneis > 0 && !approaching);
        if (!sameParams(params, s.applied)) {
            m.crowd->updateAgentParameters(idx, &params);
            s.applied = params;
        }
        const Vec3 now = s.agent->gameObject().position();
        if (distance(now, s.written) > kMovedByCode) m.warp(idx, now);
    }
    m.crowd->update(dt, nullptr);
    for (size_t i = 0; i < m.slots.size(); ++i)
        if (m.slots[i].agent) m.reportMove(static_cast<int>(i), dt);
}

bool NavWorld::hasMesh() const { return impl_->mesh != nullptr; }

std::vector<std::pair<Vec3, Vec3>> NavWorld::meshLines() const {
    return impl_->mesh ? navMeshLines(*impl_->mesh) : std::vector<std::pair<Vec3, Vec3>>{};
}

bool NavWorld::nearestPoint(Vec3 p, Vec3& onMesh) const {
    dtPolyRef ref;
    return impl_->nearest(p, ref, onMesh);
}
