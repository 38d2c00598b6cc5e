/*
 * Moves the language and reading options between ReadingSettings and a settings object that its
 * caller also uses for other keys. Reading changes a field just when its key is present and valid,
 * and throws otherwise; writing sets the full group of keys.
 */
#include "engine/services/ReadingSettingsJson.h"

#include <algorithm>
#include <stdexcept>

namespace {
// A code names a table file: a few lowercase letters and nothing that leads out of the folder.
bool languageCode(const std::string& s) {
    // An empty string passes, as it stands for following the system; "de" passes, while "de-at"
    // fails on its hyphen.
    return s.size() <= 8 && std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

void readFlag(const nlohmann::json& j, const char* key, bool& out) {
    if (!j.contains(key)) return;
    if (!j.at(key).is_boolean()) throw std::runtime_error(std::string(key) + " is not true or false");
    out = j.at(key).get<bool>();
}
}  // namespace

// Fields are set one by one, so a throw at a later key leaves the earlier ones changed. Pass a
// value that can be thrown away on failure.
void readReadingSettings(const nlohmann::json& j, ReadingSettings& r) {
    if (j.contains("language")) {
        const nlohmann::json& v = j.at("language");
        if (!v.is_string() || !languageCode(v.get<std::string>())) throw std::runtime_error("language is not a language code");
        r.language = v.get<std::string>();
    }
    if (j.contains("textSize")) {
        const nlohmann::json& v = j.at("textSize");
        // The kind is tested before get, so a string gets this message and not the library's own.
        // A 1.0 is refused too, being a float in JSON.
        if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() >= kTextSizeCount)
            throw std::runtime_error("textSize is not a step from 0 to " + std::to_string(kTextSizeCount - 1));
        r.textSize = v.get<int>();
    }
    readFlag(j, "relaxed", r.relaxed);
    readFlag(j, "captions", r.captions);
    readFlag(j, "colourMarks", r.colourMarks);
    readFlag(j, "reducedMotion", r.reducedMotion);
    readFlag(j, "toggleHolds", r.toggleHolds);
}

void writeReadingSettings(nlohmann::json& j, const ReadingSettings& r) {
    j["language"] = r.language;
    j["textSize"] = r.textSize;
    j["relaxed"] = r.relaxed;
    j["captions"] = r.captions;
    j["colourMarks"] = r.colourMarks;
    j["reducedMotion"] = r.reducedMotion;
    j["toggleHolds"] = r.toggleHolds;
}
