/*
 * Loads a string table from each readable JSON file in a folder, keyed by the file name without
 * its extension, and picks the language to show. The setting wins if it is available, then the
 * system language given to the constructor, then English. The free functions at the end derive a
 * language code from the locale environment variables.
 */
#include "engine/text/Languages.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/InputLimits.h"
#include "engine/core/TextFile.h"

Languages::Languages(const std::string& folder, std::string system, const std::function<void(const std::string&)>& logError)
    : system_(std::move(system)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::optional<StringTable> english;
    // A folder that cannot be opened sets ec, so the loop is skipped and nothing is logged.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path file = it->path();
        if (file.extension() != ".json") continue;
        std::string text, why;
        std::optional<StringTable> t;
        if (readTextFile(file.string(), limits::kSettingsFileBytes * 16, text, why) == FileRead::Ok)
            t = StringTable::parse(text, why);
        if (!t) {
            logError("language file " + file.string() + " cannot be read (" + why + "); its texts show in English");
            continue;
        }
        const std::string code = file.stem().string();
        if (code == kEnglish)
            english = std::move(t);
        else
            tables_.emplace(code, std::move(*t));
    }
    // English itself stays out of tables_, so table() returns null for it.
    if (english) tables_.emplace(kTest, StringTable::stretched(*english));
}

const StringTable* Languages::table(const std::string& code) const {
    auto it = tables_.find(code);
    return it == tables_.end() ? nullptr : &it->second;
}

std::string Languages::chosen(const std::string& setting) const {
    if (!setting.empty() && has(setting)) return setting;
    return has(system_) ? system_ : kEnglish;
}

std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = nullptr;
    // The first non-empty value decides even when it names no language: LC_ALL=C with LANG=de_DE
    // gives an empty code.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) {
            locale = v;
            break;
        }
    if (!locale) return "";
    std::string code;
    // Stops at the first non-letter, so de_DE.UTF-8 becomes de.
    for (const char* c = locale; std::isalpha(static_cast<unsigned char>(*c)); ++c)
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return code == "c" || code == "posix" ? "" : code;
}

std::string systemLanguage() { return languageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")); }
