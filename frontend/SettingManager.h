#pragma once
// The settings screen's component: it has no settings yet and does nothing.
#include "platform/Platform.h"

class SettingManager : public Component {
    BUSY_COMPONENT(SettingManager)
};
