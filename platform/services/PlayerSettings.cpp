/*
 * Reads and writes the settings through the current run's backend; without one, Get quietly gives
 * the defaults, while Set logs an error.
 */
#include "platform/services/PlayerSettings.h"

#include "platform/run/Run.h"

namespace Preferences {
PlayerSettings Get() {
    auto* b = Run::current().services().get<PlayerSettingsBackend>();
    return b ? b->settings() : PlayerSettings{};
}

void Set(const PlayerSettings& s) {
    Run& run = Run::current();
    if (auto* b = run.services().get<PlayerSettingsBackend>()) b->change(s);
    else run.log().error("no player settings in this run");
}
}  // namespace Preferences
