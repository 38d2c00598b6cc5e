#pragma once
// A procedural look for characters built from primitives, so a player sees what the game says
// is happening. A character is an object with an enabled animation controller (outside the
// UI); its parts are its descendants (up to three levels down) whose names hold "arm", "leg"
// or "head" ("left" / "right" in the name picks the side). From the controller's states and
// parameters, and from how fast the character moves, it is
//   walking   moving, or a base-layer state named like walk / run / move, or "x" / "y" set:
//             a bob in step and swinging arms and legs
//   dancing   a state named like dance, or "dan" above 0: a sway, a bounce, arms up
//   acting    the action layer (5) away from its rest state (its first): a lean, arms forward
//   sitting   a state named like sit, drive or ride: legs forward
// Parts turn about the top of their shape (shoulder, hip). Doors are props, not characters: a
// controller with the integer "MainDoor" swings its door open about the door's left edge while
// the value is above 0, one with "door" rolls its door up while it is 1; both take a moment to
// move. Only the drawing moves; the scene's transforms stay as the game left them.
#include <unordered_map>

#include "engine/render/DrawList.h"

class Animator;

class CharacterPose {
public:
    enum class Activity { Idle, Walking, Dancing, Acting, Sitting };
    static Activity activityOf(const Animator& a, float speed);

    // Call once per drawn frame, before collecting, with the run's game time.
    void beginFrame(double time, long long frame);
    // The draw list's pose hook.
    bool pose(const SceneObject& o, PoseOffset& out);

private:
    struct Track {
        Vec3 last;
        double time = 0;
        float speed = 0;
        long long seen = 0;
    };
    struct Character {
        Activity activity = Activity::Idle;
        long long frame = -1;
    };
    struct Door {
        float open = 0;  // 0 shut … 1 open
        double time = 0;
        long long seen = 0;
    };
    Character& characterOf(const SceneObject& o, const Animator& a);
    bool doorPose(const SceneObject& o, const Animator& a, PoseOffset& out);
    const Animator* characterAbove(const SceneObject& o, const SceneObject*& owner) const;

    double time_ = 0;
    long long frame_ = 0;
    std::unordered_map<const SceneObject*, Track> tracks_;
    std::unordered_map<const SceneObject*, Character> characters_;
    std::unordered_map<const SceneObject*, Door> doors_;
};
