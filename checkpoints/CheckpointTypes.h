#pragma once
// What a checkpoint does, how an objective checkpoint completes, which trigger event fires it
// and who may fire it; and the object switch of a SetActive checkpoint.
#include "platform/Platform.h"

enum class CheckPoint { Simple, ObjectiveTask, Cutscene, Dialogue, SetActive, animation, fader, waiting };
BUSY_ENUM(CheckPoint, "Simple", "ObjectiveTask", "Cutscene", "Dialogue", "SetActive", "animation", "fader", "waiting");

enum class ObjectiveTaskType { None, PickORPlace, OnlyAnimation, CallAFunction };
BUSY_ENUM(ObjectiveTaskType, "None", "PickORPlace", "OnlyAnimation", "CallAFunction");

enum class TriggerType { Enter, Stay, Exit };
BUSY_ENUM(TriggerType, "Enter", "Stay", "Exit");

enum class Trigger { Player, Vehicle };
BUSY_ENUM(Trigger, "Player", "Vehicle");

struct SetActiveObjects {
    static constexpr const char* kTypeName = "SetActiveObjects";
    Ref<SceneObject> gameObject;
    bool state = false;
    static void describe(RecordTable<SetActiveObjects>& t) {
        t.field("gameObject", &SetActiveObjects::gameObject, "the object to switch")
            .field("state", &SetActiveObjects::state, "the active flag it gets");
    }
};
