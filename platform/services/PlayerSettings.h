#pragma once
// The player's own settings, kept between runs in a file of their own beside the progress:
// music and sound volume (0 to 1), fullscreen, and the language and reading settings. The
// window applies them as they change.
#include "platform/services/ReadingSettings.h"

struct PlayerSettings {
    float musicVolume = 0.8f;
    float soundVolume = 1.0f;
    bool fullscreen = false;
    ReadingSettings reading;
    bool operator==(const PlayerSettings&) const = default;
};

// What a run provides behind the facade (the engine's settings file).
class PlayerSettingsBackend {
public:
    virtual ~PlayerSettingsBackend() = default;
    virtual const PlayerSettings& settings() const = 0;
    virtual void change(const PlayerSettings& s) = 0;  // kept at once
};

namespace Preferences {
PlayerSettings Get();  // the defaults when the run keeps none
void Set(const PlayerSettings& s);
}  // namespace Preferences
