#pragma once
// A test component that logs the contact callbacks its object gets ("door enter Player") and
// counts them, and can act on the world from inside a callback.
#include <string>

#include "platform/Platform.h"

enum class ProbeReaction { None, DeactivateTarget, RemoveTarget, DisableTarget };
BUSY_ENUM(ProbeReaction, "None", "DeactivateTarget", "RemoveTarget", "DisableTarget");

class TriggerProbe : public Component {
    BUSY_COMPONENT(TriggerProbe)
public:
    std::string label;
    bool logStays = true;
    int enters = 0, stays = 0, exits = 0;
    // On its first enter: act on `target` (an object, or the first collider on it).
    ProbeReaction onEnter = ProbeReaction::None;
    Ref<SceneObject> target;

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onCollisionEnter(Collider& other) override;
    void onCollisionExit(Collider& other) override;

private:
    void say(const std::string& what, Collider& other);
    void react();
};
