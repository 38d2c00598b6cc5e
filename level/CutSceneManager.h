#pragma once
// Referred to by the level manager; it has no settings and does nothing of its own.
#include "platform/Platform.h"

class CutSceneManager : public Component {
    BUSY_COMPONENT(CutSceneManager)
};
