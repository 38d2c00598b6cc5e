/*
 * Loads the player's settings and controls at construction and saves both together whenever either
 * changes. Loading takes two passes over the same text, settings first and then controls, so bad
 * controls do not cost good settings. Both change methods update memory before calling write,
 * which builds the file's text anew from what is in memory. Keys it does not know are therefore
 * dropped at the next save.
 */
#include "engine/services/SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"
#include "engine/core/TextFile.h"
#include "engine/services/BindingsJson.h"
#include "engine/services/DataFolderSync.h"
#include "engine/services/ReadingSettingsJson.h"

namespace {
float volumeOf(const nlohmann::json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    const nlohmann::json& v = j.at(key);
    if (!v.is_number()) throw std::runtime_error(std::string(key) + " is not a number");
    const double d = v.get<double>();
    if (!(d >= 0 && d <= 1)) throw std::runtime_error(std::string(key) + " is outside 0 to 1");
    return static_cast<float>(d);
}
}  // namespace

// An empty folder leaves path_ empty, which load and write take as the sign to leave the disk
// alone. Loading can already report through logError_, so the callback must be usable by now.
SettingsFile::SettingsFile(const std::string& dataDir, std::function<void(const std::string&)> logError)
    : path_(dataDir.empty() ? "" : (std::filesystem::path(dataDir) / "settings.json").string()), logError_(std::move(logError)) {
    load();
}

std::optional<PlayerSettings> SettingsFile::parse(const std::string& text, std::string& why) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("it is not an object");
        // Values go into a fresh set of defaults, so one bad value refuses the whole text and
        // nothing half read gets out.
        PlayerSettings s;
        s.musicVolume = volumeOf(j, "musicVolume", s.musicVolume);
        s.soundVolume = volumeOf(j, "soundVolume", s.soundVolume);
        if (j.contains("fullscreen")) {
            if (!j.at("fullscreen").is_boolean()) throw std::runtime_error("fullscreen is not true or false");
            s.fullscreen = j.at("fullscreen").get<bool>();
        }
        readReadingSettings(j, s.reading);
        return s;
    } catch (const std::exception& e) {
        why = e.what();
        return std::nullopt;
    }
}

// The controls are not part of this text; write adds them.
std::string SettingsFile::text(const PlayerSettings& s) {
    nlohmann::json j = {{"musicVolume", s.musicVolume}, {"soundVolume", s.soundVolume}, {"fullscreen", s.fullscreen}};
    writeReadingSettings(j, s.reading);
    return j.dump() + "\n";
}

void SettingsFile::load() {
    if (path_.empty()) return;
    std::string text, why;
    const FileRead read = readTextFile(path_, limits::kSettingsFileBytes, text, why);
    if (read == FileRead::Missing) return;  // none yet: the defaults
    // The reason comes from readTextFile or from parse, whichever failed.
    std::optional<PlayerSettings> s = read == FileRead::Ok ? parse(text, why) : std::nullopt;
    if (s)
        settings_ = *s;
    else
        logError_("settings file " + path_ + " cannot be read (" + why + "); the default settings are used");
    if (s) loadBindings(text);
}

void SettingsFile::loadBindings(const std::string& text) {
    // Parsed without exceptions: text that is not JSON would give a discarded value, which is no
    // object and ends the method on the next line.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("bindings")) return;
    std::string why;
    if (std::optional<Bindings> b = bindingsFromJson(j.at("bindings"), why))
        *bindings_ = *b;
    else
        logError_("settings file " + path_ + ": the controls cannot be read (" + why + "); the game's keys are used");
}

void SettingsFile::change(const PlayerSettings& s) {
    // Set before the write, so the new value holds for this run even if the disk refuses it.
    settings_ = s;
    write();
}

// Assigned into the shared object and not to a new one, so holders of runBindings() see the
// change.
void SettingsFile::change(const Bindings& b) {
    *bindings_ = b;
    write();
}

void SettingsFile::write() {
    if (path_.empty()) return;
    namespace fs = std::filesystem;
    std::error_code ec;
    // A failure here is not reported by itself; opening the file below then fails and gives the
    // reason.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // Through a file beside it, so that a crash leaves the old settings or the new; one that
    // cannot be written whole is taken away again.
    const std::string temporary = path_ + ".new";
    std::string body = text(settings_);
    // With the game's own controls the object is empty and the section is left out, so resetting
    // the controls also removes it from the file.
    if (const nlohmann::json controls = bindingsJson(*bindings_); !controls.empty()) {
        nlohmann::json j = nlohmann::json::parse(body);
        j["bindings"] = controls;
        body = j.dump() + "\n";
    }
    // Cleared so that an error left by an earlier call is not reported as this one's; if it stays
    // 0, the message is just "write failed".
    errno = 0;
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out && std::fwrite(body.data(), 1, body.size(), out) == body.size() && std::fflush(out) == 0;
    // Saved before fclose, which may change errno.
    int error = errno;
    // The file is closed even after a failed write, but a close error counts just when the write
    // had gone well, so the first cause is the one reported.
    if (out && std::fclose(out) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) fs::rename(temporary, path_, ec);
    if (written && !ec) {
        dataFolderWritten();
        return;
    }
    // Worked out before the removal below, which overwrites ec.
    const std::string why = !written ? (error ? std::strerror(error) : "write failed") : ec.message();
    fs::remove(temporary, ec);
    logError_("settings file " + path_ + " could not be written (" + why + "); the change holds for this run only");
}
