#include "app/autoplay/AutoplayWalker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/run/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/animation/Animator.h"
#include "platform/kits/MovementStick.h"
#include "platform/nav/NavMeshArea.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UILayer.h"

namespace {
constexpr float kNewGoal = 1;           // a goal moved this far is a new one: the mesh is built again
constexpr double kReplanEvery = 1;      // seconds between fresh paths from where the player stands
constexpr float kCornerReached = 0.15f;  // cutting a corner by more would take the body into it
constexpr float kSlowDown = 0.8f;       // within this of the goal the push eases off
constexpr float kProgress = 0.5f;       // metres that count as getting somewhere
constexpr double kStuck = 4;            // seconds of getting nowhere that make the player stuck
constexpr float kSetOffReach = 1;       // round each point looked at for where the player joins the mesh
constexpr float kAround = 8;            // metres round the way from the player to the goal that the mesh covers

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }
float across(Vec3 a, Vec3 b) { return flat(a - b).length(); }

// What moves counts for nothing in the game's mesh, but a parked car is in the way all the same.
std::vector<WalkObstacle> bodiesInTheWay(const AutoplayScreen& screen) {
    std::vector<WalkObstacle> boxes;
    for (const Rigidbody* body : screen.all<Rigidbody>()) {
        if (body->bodyType != BodyType::Dynamic) continue;
        const SceneObject& o = body->gameObject();
        for (auto& c : o.components())
            if (auto* box = dynamic_cast<const BoxCollider*>(c.get()); box && box->enabled() && !box->isTrigger)
                boxes.push_back({box->worldCenter(), o.rotation(), box->size});
    }
    return boxes;
}

// The ground round the way from `from` to `goal`, in whole steps of kAround, so that goals near
// each other share one mesh.
struct Surroundings {
    Vec2 min, max;
    Surroundings(Vec3 from, Vec3 goal) {
        auto down = [](float v) { return std::floor(v / kAround) * kAround; };
        auto up = [](float v) { return std::ceil(v / kAround) * kAround; };
        min = {down(std::min(from.x, goal.x) - kAround), down(std::min(from.z, goal.z) - kAround)};
        max = {up(std::max(from.x, goal.x) + kAround), up(std::max(from.z, goal.z) + kAround)};
    }
    bool holds(Vec3 p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.y && p.z <= max.y; }
};

bool movesItself(const SceneObject& o) {
    if (o.GetComponent<Animator>()) return true;
    const Rigidbody* body = o.GetComponent<Rigidbody>();
    return body && body->enabled() && body->bodyType != BodyType::Static;
}

// The game's mesh leaves some places out (the town, for the size of its mesh), yet the player
// walks there all the same, on and round their colliders: those round the way count for the
// walker, a box that lies square cut to the surroundings (the town's ground is one box).
void addLeftOut(const SceneObject& o, bool leftOut, const Surroundings& around, NavGeometry& geometry) {
    if (!o.activeInHierarchy()) return;
    if (const NavMeshArea* area = o.GetComponent<NavMeshArea>(); area && area->enabled()) leftOut = area->area == NavArea::Ignored;
    if (leftOut && !movesItself(o))
        for (auto& c : o.components()) {
            const auto* box = dynamic_cast<const BoxCollider*>(c.get());
            if (!box || !box->enabled() || box->isTrigger) continue;
            const bool floor = isNavFloor(box->size, NavPathfinder::kStepHeight);
            Vec3 centre = box->worldCenter(), size = box->size;
            if (o.rotation() == Quat{}) {
                const float x0 = std::max(centre.x - size.x / 2, around.min.x), x1 = std::min(centre.x + size.x / 2, around.max.x);
                const float z0 = std::max(centre.z - size.z / 2, around.min.y), z1 = std::min(centre.z + size.z / 2, around.max.y);
                if (x0 >= x1 || z0 >= z1) continue;
                centre = {(x0 + x1) / 2, centre.y, (z0 + z1) / 2};
                size = {x1 - x0, size.y, z1 - z0};
            } else if (!around.holds(centre)) {
                continue;
            }
            geometry.addBox(centre, o.rotation(), size, floor);
        }
    for (size_t i = 0; i < o.childCount(); ++i) addLeftOut(*o.child(i), leftOut, around, geometry);
}

// The same geometry gives the same mesh: its numbers, hashed (FNV-1a).
uint64_t fingerprintOf(const NavGeometry& g) {
    uint64_t h = 1469598103934665603ull;
    auto add = [&h](const void* data, size_t bytes) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    for (const NavSolid& s : g.solids) {
        add(s.footprint.data(), s.footprint.size() * sizeof(Vec2));
        add(&s.bottom, sizeof s.bottom);
        add(&s.top, sizeof s.top);
        add(&s.floor, sizeof s.floor);
    }
    add(g.verts.data(), g.verts.size() * sizeof(float));
    add(g.tris.data(), g.tris.size() * sizeof(int));
    add(g.floors.data(), g.floors.size());
    return h;
}
}  // namespace

NavGeometry walkerGeometry(const std::vector<std::unique_ptr<SceneObject>>& roots, Vec3 from, Vec3 goal) {
    NavGeometry geometry = gatherNavGeometry(roots, NavPathfinder::kStepHeight);
    const Surroundings around(from, goal);
    for (auto& root : roots) addLeftOut(*root, false, around, geometry);
    return geometry;
}

void AutoplayWalker::reset() {
    mesh_.reset();
    meshFingerprint_ = 0;
    looked_ = false;
    path_.clear();
    corner_ = 0;
    plannedAt_ = -1;
    progressSince_ = replannedStuck_ = -1;
    trouble_.clear();
}

Vec3 AutoplayWalker::setOff(const SceneObject& player, Vec3 at) const {
    const Collider* body = nullptr;
    for (auto& c : player.components())
        if (auto* col = dynamic_cast<const Collider*>(c.get()); col && col->enabled() && !col->isTrigger) {
            body = col;
            break;
        }
    if (!body) return at;
    std::optional<Vec3> best;
    auto consider = [&](Vec3 probe) {
        Vec3 onMesh;
        if (!mesh_->nearest(probe, kSetOffReach, onMesh) || (best && across(onMesh, at) >= across(*best, at))) return;
        RaycastHit hit;
        if (!Physics::SweepTest(*body, flat(onMesh - at), hit)) best = onMesh;
    };
    consider(at);
    for (float r : {0.6f, 1.2f, 2.0f})
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 4;
            consider(at + Vec3{std::cos(a), 0, std::sin(a)} * r);
        }
    return best.value_or(at);
}

void AutoplayWalker::plan(const AutoplayScreen& screen, const SceneObject& player, Vec3 from, Vec3 goal, double now) {
    if (!looked_ || across(goal, meshGoal_) > kNewGoal) {
        NavGeometry geometry = walkerGeometry(screen.run().scene().all(), from, goal);
        for (const std::vector<WalkObstacle>& boxes : {bodiesInTheWay(screen), avoid_})
            for (const WalkObstacle& b : boxes) geometry.addBox(b.centre, b.rotation, b.size, false);
        const uint64_t fingerprint = fingerprintOf(geometry);
        if (fingerprint != meshFingerprint_) {
            std::string why;
            mesh_ = NavPathfinder::build(geometry, kWalkerRadius, kWalkerHeight, why);
            meshFingerprint_ = fingerprint;
        }
        looked_ = true;
        meshGoal_ = goal;
    }
    path_ = mesh_ ? mesh_->path(setOff(player, from), goal) : std::vector<Vec3>{};
    corner_ = 0;
    plannedAt_ = now;
}

Vec3 AutoplayWalker::nextCorner(Vec3 at) {
    while (corner_ < path_.size() && across(path_[corner_], at) < kCornerReached) ++corner_;
    return corner_ < path_.size() ? path_[corner_] : Vec3{};
}

bool AutoplayWalker::stuck(Vec3 at, double now) {
    if (progressSince_ < 0 || across(at, progressAt_) >= kProgress) {
        progressAt_ = at;
        progressSince_ = now;
        trouble_.clear();
        return false;
    }
    if (now - progressSince_ < kStuck || now - replannedStuck_ < kStuck) return false;
    replannedStuck_ = now;
    return true;
}

bool AutoplayWalker::walk(const AutoplayScreen& screen, AutoplayHands& hands, SceneObject& player, Vec3 goal, float near,
                          double now) {
    const Vec3 at = player.position();
    if (across(at, goal) <= near) {
        stop(hands);
        return true;
    }
    const CharacterMover* mover = player.GetComponent<CharacterMover>();
    const MovementStick* stick = mover ? mover->stick.get() : nullptr;
    if (!stick || !isShown(*stick) || stick->frozen) {
        trouble_ = "the movement stick to show";
        stop(hands);
        return false;
    }
    if (plannedAt_ < 0 || now - plannedAt_ >= kReplanEvery || across(goal, meshGoal_) > kNewGoal) plan(screen, player, at, goal, now);
    if (stuck(at, now)) {
        trouble_ = "a way to " + toText(goal) + " (the player stands at " + toText(at) + ")";
        // A fresh look and path: something may have moved into the way.
        looked_ = false;
        plan(screen, player, at, goal, now);
    }
    // Past the path's end (a goal off the mesh, or no mesh here): straight at the goal.
    Vec3 towards = nextCorner(at);
    if (corner_ >= path_.size()) towards = goal;
    Vec3 direction = flat(towards - at).normalized();
    const float push = std::clamp(across(at, goal) / kSlowDown, 0.35f, 1.0f);
    const SceneObject* view = mover->relativeTo.get();
    Vec3 forward = flat(view ? view->rotation() * Vec3::forward() : Vec3::forward()).normalized();
    if (forward == Vec3{}) forward = Vec3::forward();
    const Vec3 right = cross(Vec3::up(), forward);
    hands.push(UIRect::rectOf(&stick->gameObject()), Vec2{dot(direction, right), dot(direction, forward)} * push);
    return false;
}

void AutoplayWalker::stop(AutoplayHands& hands) { hands.liftFinger(); }
