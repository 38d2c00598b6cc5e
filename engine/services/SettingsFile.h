#pragma once
// The player's settings in settings.json in the data folder (the progress keeps its own store):
//   {"musicVolume": 0.8, "soundVolume": 1, "fullscreen": false, "language": "de"}
// (the language and reading keys: ReadingSettingsJson.h).
// A missing file or key gives the default; a file that cannot be read as settings (not JSON, a
// value of the wrong kind or outside 0…1) gives one error line and the defaults, and is
// replaced at the next change. Each change is written at once, through a temporary file, so a
// crash leaves the old file or the new one. Without a data folder the settings live in memory.
// The player's remapped controls are its "bindings" section (engine/services/BindingsJson.h):
// a file without one has the game's keys, and one that cannot be read costs only the controls.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/input/ControlBindings.h"
#include "platform/services/PlayerSettings.h"

class SettingsFile : public PlayerSettingsBackend, public ControlBindingsBackend {
public:
    SettingsFile(const std::string& dataDir, std::function<void(const std::string&)> logError);
    const PlayerSettings& settings() const override { return settings_; }
    void change(const PlayerSettings& s) override;
    const std::string& path() const { return path_; }
    const Bindings& bindings() const override { return *bindings_; }
    void change(const Bindings& b) override;
    // What the run reads as its Bindings service: changed in place by change(Bindings).
    std::shared_ptr<Bindings> runBindings() const { return bindings_; }

    // The file's text read as settings, nothing with the reason when it is not settings.
    static std::optional<PlayerSettings> parse(const std::string& text, std::string& why);
    // The text of a settings file that parse() reads back as `s`.
    static std::string text(const PlayerSettings& s);

private:
    void load();
    void loadBindings(const std::string& text);
    void write();
    std::string path_;
    std::function<void(const std::string&)> logError_;
    PlayerSettings settings_;
    std::shared_ptr<Bindings> bindings_ = std::make_shared<Bindings>(Bindings::defaults());
};
