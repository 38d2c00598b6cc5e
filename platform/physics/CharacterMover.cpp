/*
 * Turns the stick's axes into a horizontal displacement each physics step and carries it out
 * against solid colliders. fixedUpdate works out the direction and hands walk one step's motion,
 * which walk spends in sweeps and slides. Without a stick nothing moves.
 */
#include "platform/physics/CharacterMover.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kSkin = 0.01f;  // kept between the character and what stops it
constexpr int kSlides = 3;

Collider* solidColliderOf(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && !col->isTrigger && col->isActiveAndEnabled()) return col;
    return nullptr;
}
}  // namespace

void CharacterMover::describe(Describe<CharacterMover>& d) {
    d.field("stick", &CharacterMover::stick, "the movement stick it walks by; unset takes the scene's first at its first run")
        .field("relativeTo", &CharacterMover::relativeTo, "forward is this object's forward (usually the camera); unset: the world's")
        .field("speed", &CharacterMover::speed, "walking speed at full stick, units per second")
        .field("turnToMove", &CharacterMover::turnToMove, "the character turns to face where it walks");
}

void CharacterMover::start() {
    if (stick) return;
    if (MovementStick* s = FindObjectOfType<MovementStick>()) {
        stick = s;
        return;
    }
    LogError("CharacterMover on " + gameObject().path() + ": no movement stick in the scene");
}

void CharacterMover::fixedUpdate() {
    MovementStick* s = stick.get();
    if (!s) return;
    Vec2 axes = s->axes();
    // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes about (0.71, 0.71).
    // Shorter axes stay as they are, so half a push walks at half speed.
    if (axes.length() > 1) axes = axes / axes.length();
    // Leaving here at rest keeps the last facing, as there is no direction to turn to.
    if (axes == Vec2{}) return;
    Vec3 forward = relativeTo ? relativeTo->rotation() * Vec3::forward() : Vec3::forward();
    // Dropping the height and normalizing again keeps a tilted camera from slowing the walk.
    forward.y = 0;
    forward = forward.normalized();
    if (forward == Vec3{}) forward = Vec3::forward();  // looking straight down: keep the world's
    Vec3 right = cross(Vec3::up(), forward);
    Vec3 direction = right * axes.x + forward * axes.y;
    walk(direction * (speed * Time::deltaTime()));
    if (turnToMove) gameObject().setRotation(Quat::lookRotation(direction.normalized()));
}

void CharacterMover::walk(Vec3 motion) {
    SceneObject& o = gameObject();
    // With no such collider the character moves the full distance, unstopped.
    Collider* body = solidColliderOf(o);
    // Each pass may meet another face, as in a corner; motion still left after the third is
    // dropped.
    for (int i = 0; i < kSlides && motion.length() > 1e-6f; ++i) {
        RaycastHit hit;
        if (!body || !Physics::SweepTest(*body, motion, hit)) {
            o.setPosition(o.position() + motion);
            return;
        }
        // Up to the obstacle, then what is left of the motion along its face.
        float length = motion.length();
        // Never negative, so a hit nearer than the skin does not push the character back.
        float travel = std::max(0.0f, hit.distance - kSkin);
        Vec3 along = motion / length;
        o.setPosition(o.position() + along * travel);
        Vec3 rest = along * (length - travel);
        // Takes out the part going into the face: a rest of (0.3, 0, 0.4) against normal (0, 0,
        // -1) leaves (0.3, 0, 0).
        motion = rest - hit.normal * dot(rest, hit.normal);
    }
}
