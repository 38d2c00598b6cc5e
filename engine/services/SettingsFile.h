#pragma once
// The player's settings in settings.json in the data folder (the progress keeps its own store):
//   {"musicVolume": 0.8, "soundVolume": 1, "fullscreen": false, "language": "de"}
// (the language and reading keys: ReadingSettingsJson.h).
// A missing file or key gives the default; a file that cannot be read as settings (not JSON, a
// value of the wrong kind or outside 0…1) gives one error line and the defaults, and is
// replaced at the next change. Each change is written at once, through a temporary file, so a
// crash leaves the old file or the new one. Without a data folder the settings live in memory.
#include <functional>
#include <optional>
#include <string>

#include "platform/services/PlayerSettings.h"

class SettingsFile : public PlayerSettingsBackend {
public:
    SettingsFile(const std::string& dataDir, std::function<void(const std::string&)> logError);
    const PlayerSettings& settings() const override { return settings_; }
    void change(const PlayerSettings& s) override;
    const std::string& path() const { return path_; }

    // The file's text read as settings, nothing with the reason when it is not settings.
    static std::optional<PlayerSettings> parse(const std::string& text, std::string& why);
    // The text of a settings file that parse() reads back as `s`.
    static std::string text(const PlayerSettings& s);

private:
    void load();
    std::string path_;
    std::function<void(const std::string&)> logError_;
    PlayerSettings settings_;
};
