#pragma once
// Moves its object (a cutscene camera) by one simple motion every frame while enabled. The
// level manager reads IsSkipAble to decide whether the skip button shows.
#include "platform/Platform.h"

enum class CutSceneType { none, lerpFwd, lerpBwd, slerp, rotateAround, Animated };
BUSY_ENUM(CutSceneType, "none", "lerpFwd", "lerpBwd", "slerp", "rotateAround", "Animated");

class LevelStartCutscene : public Component {
    BUSY_COMPONENT(LevelStartCutscene)
public:
    CutSceneType cutSceneType = CutSceneType::none;
    Ref<SceneObject> Target;    // the point to approach or circle
    float Speed = 1;
    float StopDistance = 0;     // lerpFwd and slerp stop within this distance of Target
    bool UsePlayerTarget = false;
    bool UseLookAt = false;
    bool IsSkipAble = false;
    Vec3 offset{};

    void onEnable() override;
    void start() override;
    void update() override;

private:
    void approach(Vec3 goal, float f, bool spherical);

    bool reportedNoLead_ = false;  // lerpBwd without a child said so since it was last enabled
};
