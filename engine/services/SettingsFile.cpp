#include "engine/services/SettingsFile.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"
#include "engine/core/TextFile.h"
#include "engine/services/DataFolderSync.h"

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

SettingsFile::SettingsFile(const std::string& dataDir, std::function<void(const std::string&)> logError)
    : path_(dataDir.empty() ? "" : (std::filesystem::path(dataDir) / "settings.json").string()), logError_(std::move(logError)) {
    load();
}

void SettingsFile::load() {
    if (path_.empty()) return;
    std::string text, why;
    const FileRead read = readTextFile(path_, limits::kSettingsFileBytes, text, why);
    if (read == FileRead::Missing) return;  // none yet: the defaults
    try {
        if (read == FileRead::Refused) throw std::runtime_error(why);
        const nlohmann::json j = nlohmann::json::parse(text);
        if (!j.is_object()) throw std::runtime_error("it is not an object");
        PlayerSettings s;
        s.musicVolume = volumeOf(j, "musicVolume", s.musicVolume);
        s.soundVolume = volumeOf(j, "soundVolume", s.soundVolume);
        if (j.contains("fullscreen")) {
            if (!j.at("fullscreen").is_boolean()) throw std::runtime_error("fullscreen is not true or false");
            s.fullscreen = j.at("fullscreen").get<bool>();
        }
        settings_ = s;
    } catch (const std::exception& e) {
        logError_("settings file " + path_ + " cannot be read (" + e.what() + "); the default settings are used");
    }
}

void SettingsFile::change(const PlayerSettings& s) {
    settings_ = s;
    if (path_.empty()) return;
    const nlohmann::json j = {{"musicVolume", s.musicVolume}, {"soundVolume", s.soundVolume}, {"fullscreen", s.fullscreen}};
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    const std::string temporary = path_ + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << j.dump() << "\n";
        if (!out.flush()) {
            logError_("settings file " + path_ + " could not be written");
            return;
        }
    }
    std::filesystem::rename(temporary, path_, ec);
    if (ec) logError_("settings file " + path_ + " could not be written: " + ec.message());
    else dataFolderWritten();
}
