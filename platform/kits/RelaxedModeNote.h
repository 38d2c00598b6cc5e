#pragma once
// A line on the level select that says relaxed mode is on (and what it gives): the object's
// label shows it while the setting is on, and nothing while it is off.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class RelaxedModeNote : public Component {
    BUSY_COMPONENT(RelaxedModeNote)
public:
    static constexpr const char* kNote = "Relaxed mode: every countdown has half as long again";
    void onEnable() override;
};
