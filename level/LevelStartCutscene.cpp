/*
 * Moves a camera object a little each frame, by the motion chosen in cutSceneType. start settles
 * the target and switches on an Animator for the Animated type; update then works out a
 * frame-time-based step and either hands it to approach or moves the object itself. Target must be
 * set for lerpFwd, slerp and rotateAround, while lerpBwd travels toward the object's first child
 * instead.
 */
#include "level/LevelStartCutscene.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/services/PlayerSettings.h"

void LevelStartCutscene::describe(Describe<LevelStartCutscene>& d) {
    d.field("cutSceneType", &LevelStartCutscene::cutSceneType, "the motion of the camera")
        .field("Target", &LevelStartCutscene::Target, "the point to approach or circle")
        .field("Speed", &LevelStartCutscene::Speed, "speed factor of the motion")
        .field("StopDistance", &LevelStartCutscene::StopDistance, "lerpFwd and slerp stop moving within this distance of Target")
        .field("UsePlayerTarget", &LevelStartCutscene::UsePlayerTarget, "at its first run Target becomes the active object tagged Player")
        .field("UseLookAt", &LevelStartCutscene::UseLookAt, "kept for the level designer; nothing reads it")
        .field("IsSkipAble", &LevelStartCutscene::IsSkipAble, "the level's opening cutscene shows the skip button")
        .field("offset", &LevelStartCutscene::offset, "kept for the level designer; nothing reads it");
}

// Each enabling starts a motion, so a broken one is reported once per start.
void LevelStartCutscene::onEnable() { reportedNoLead_ = false; }

void LevelStartCutscene::start() {
    // When no player is found, Target keeps the object given in the scene.
    if (UsePlayerTarget)
        if (SceneObject* player = FindWithTag("Player")) Target = player;
    if (cutSceneType == CutSceneType::Animated)
        if (auto* animator = GetComponent<Animator>()) animator->setEnabled(true);
}

void LevelStartCutscene::update() {
    // With reduced motion in the player's settings the opening holds its first view.
    if (Preferences::Get().reading.reducedMotion) return;
    const float dt = Time::deltaTime();
    // The share of the remaining distance covered this frame: Speed 5 at 0.02 s gives 0.01, so the
    // motion slows as it nears the goal. The clamp prevents overshoot on a long frame and turns a
    // negative Speed into no motion.
    const float f = std::clamp(Speed * 0.1f * dt, 0.0f, 1.0f);
    SceneObject& self = gameObject();
    switch (cutSceneType) {
    case CutSceneType::lerpFwd:
        approach(Target->position(), f, false);
        break;
    case CutSceneType::slerp:
        approach(Target->position(), f, true);
        break;
    case CutSceneType::lerpBwd: {
        SceneObject* lead = self.child(0);
        if (!lead) {
            if (!reportedNoLead_) LogError("LevelStartCutscene on " + self.path() + ": lerpBwd needs a first child to travel toward");
            reportedNoLead_ = true;
            break;
        }
        // StopDistance plays no part in this motion.
        Vec3 p = self.position();
        self.setPosition(p + (lead->position() - p) * f);
        break;
    }
    case CutSceneType::rotateAround: {
        Vec3 pivot = Target->position();
        // Uses Speed unclamped, so a negative value circles the other way.
        Quat turn = Quat::angleAxis(Speed * 10 * dt, Vec3::up());
        self.setPosition(pivot + turn * (self.position() - pivot));
        // Turning the object by the same rotation as its offset keeps the pivot at the same place
        // in its view.
        self.setRotation(turn * self.rotation());
        break;
    }
    case CutSceneType::none:
    case CutSceneType::Animated:
        break;
    }
}

void LevelStartCutscene::approach(Vec3 goal, float f, bool spherical) {
    SceneObject& self = gameObject();
    Vec3 p = self.position();
    if (distance(p, goal) <= StopDistance) return;
    self.setPosition(spherical ? slerp(p, goal, f) : p + (goal - p) * f);
}
