/*
 * Reads and replaces the player's settings as a whole; Get returns a copy, so edits count only
 * once passed to Set.
 */
#include "platform/services/PlayerSettings.h"

#include "platform/core/Services.h"

namespace Preferences {
PlayerSettings Get() {
    auto* b = Services::Find<PlayerSettingsBackend>();
    return b ? b->settings() : PlayerSettings{};
}

void Set(const PlayerSettings& s) {
    if (auto* b = Services::Require<PlayerSettingsBackend>("player settings")) b->change(s);
}
}  // namespace Preferences
