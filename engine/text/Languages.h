#pragma once
// The languages the window can show: English, as the game writes its texts, and a table for
// each scenes/lang/CODE.json besides en.json (which lists every text the game shows, the keys
// of the others), and "xx", the test language made from English (StringTable::stretched).
// Which one shows: the player's choice in the settings when the game has it, else the
// system's, else English.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/text/StringTable.h"

class Languages {
public:
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kTest = "xx";

    // `system`: the system's language (systemLanguage()). A file that cannot be read is left
    // out, with one error line.
    Languages(const std::string& folder, std::string system, const std::function<void(const std::string&)>& logError);
    // The table of a language; null for English and for one the game does not have.
    const StringTable* table(const std::string& code) const;
    bool has(const std::string& code) const { return code == kEnglish || tables_.count(code); }
    // The language to show for the player's setting ("" follows the system).
    std::string chosen(const std::string& setting) const;

private:
    std::string system_;
    std::map<std::string, StringTable> tables_;
};

// The language of a locale as the environment names it (LC_ALL, then LC_MESSAGES, then LANG):
// "de_DE.UTF-8" is "de"; "C", "POSIX" and nothing are "".
std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The system's language: the environment's locale.
std::string systemLanguage();
