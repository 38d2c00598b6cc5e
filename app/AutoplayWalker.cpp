#include "app/AutoplayWalker.h"

#include <algorithm>
#include <cmath>

#include "platform/run/Run.h"
#include "platform/core/SceneObject.h"
#include "platform/kits/MovementStick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UILayer.h"

namespace {
constexpr float kWalkerRadius = 0.35f;  // the player's capsule and a little room
constexpr float kWalkerHeight = 1.8f;
constexpr float kNewGoal = 1;           // a goal moved this far is a new one: the mesh is built again
constexpr double kReplanEvery = 1;      // seconds between fresh paths from where the player stands
constexpr float kCornerReached = 0.3f;
constexpr float kSlowDown = 0.8f;       // within this of the goal the push eases off
constexpr float kProgress = 0.5f;       // metres that count as getting somewhere
constexpr double kStuck = 4;            // seconds of getting nowhere that make the player stuck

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

void AutoplayWalker::plan(const AutoplayScreen& screen, Vec3 from, Vec3 goal, double now) {
    if (!looked_ || across(goal, meshGoal_) > kNewGoal) {
        NavGeometry geometry = gatherNavGeometry(screen.run().scene().all(), NavPathfinder::kStepHeight);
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
    path_ = mesh_ ? mesh_->path(from, goal) : std::vector<Vec3>{};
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
    if (plannedAt_ < 0 || now - plannedAt_ >= kReplanEvery || across(goal, meshGoal_) > kNewGoal) plan(screen, at, goal, now);
    if (stuck(at, now)) {
        trouble_ = "a way to " + toText(goal) + " (the player stands at " + toText(at) + ")";
        // A fresh look and path: something may have moved into the way.
        looked_ = false;
        plan(screen, at, goal, now);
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
