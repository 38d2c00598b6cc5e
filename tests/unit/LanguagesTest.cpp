// The string tables: a text found whole or through a key with "{}", the slot's own text shown in
// the language too; the language chosen from the setting, the locale or English; the shipped
// tables complete, covering every text of the scene data, and every letter they use in the
// font's atlas; the language kept in the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/services/SettingsFile.h"
#include "engine/text/Languages.h"
#include "engine/ui/UiFont.h"

namespace fs = std::filesystem;

namespace {
// The tables are read from the source tree, so the working directory does not matter. The scene
// scan below compares this path with the parent of the files it walks, so both have to be built
// from the same root.
const fs::path kLangFolder = fs::path(BUSYDAY_SOURCE_DIR) / "scenes" / "lang";

StringTable tableOf(const std::string& json) {
    std::string why;
    std::optional<StringTable> t = StringTable::parse(json, why);
    EXPECT_TRUE(t) << why;
    return t ? *t : StringTable{};
}

StringTable shipped(const std::string& code) {
    std::ifstream in(kLangFolder / (code + ".json"));
    return tableOf(std::string(std::istreambuf_iterator<char>(in), {}));
}

// Every text a player reads in the scene data: labels, questions and answers, descriptions,
// objectives, messages.
void sceneTexts(const nlohmann::json& j, const std::string& key, std::set<std::string>& out) {
    static const std::set<std::string> kShown = {"text",       "question", "answers", "LevelDescription", "ObjectiveDescription",
                                                 "failReason", "message",  "options"};
    // An object hands its members their own keys, an array hands its elements the key it stands
    // under: in {"answers": ["Yes", {"id": "a"}]} "Yes" is taken as an answer, while "a" is judged
    // as an "id" and dropped.
    if (j.is_object())
        for (const auto& [k, v] : j.items()) sceneTexts(v, k, out);
    else if (j.is_array())
        for (const auto& v : j) sceneTexts(v, key, out);
    else if (j.is_string() && kShown.count(key) && j.get<std::string>().rfind("./", 0) != 0)  // a path names an object
        out.insert(j.get<std::string>());
}

// Whether a text has words to translate: digits and signs ("0", "+", "<", "II", "X") do not.
bool hasWords(const std::string& s) { return s.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos; }

// Decodes UTF-8 on the assumption that it is well formed; continuation bytes are not checked. "ß"
// is C3 9F: the lead byte gives n = 2, C3 & 1F leaves 3, and (3 << 6) | 1F is U+00DF.
std::u32string codepoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        // The bound on i + k keeps a sequence cut off at the end from reading past the string; i
        // then steps beyond the size and the loop ends.
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += static_cast<size_t>(n);
    }
    return out;
}
}  // namespace

TEST(StringTable, ATextShowsWholeOrThroughAKeyWithSlots) {
    // "Well done! 5 of 7 right" needs two of these keys, one for the praise and one for the count,
    // so a slot's text has to be looked up in its turn.
    const StringTable de = tableOf(R"({"language": "Deutsch", "texts": {
        "Play": "Spielen", "Music {}": "Musik {}", "Question {} of {}": "Frage {} von {}",
        "Done: {}": "Erledigt: {}", "Feed the baby": "Füttere das Baby",
        "Well done! {}": "Gut gemacht! {}", "{} of {} right": "{} von {} richtig", "Well done!": "Gut gemacht!"}})");
    const struct {
        const char* english;
        const char* shown;
    } cases[] = {
        {"Play", "Spielen"},
        {"Music 80%", "Musik 80%"},
        {"Question 3 of 7", "Frage 3 von 7"},
        {"Done: Feed the baby", "Erledigt: Füttere das Baby"},  // the slot's text is a text of its own
        {"Done: Sam", "Erledigt: Sam"},                         // a name stays as it is
        {"Well done!", "Gut gemacht!"},                         // the whole text before a key with slots
        {"Well done! 5 of 7 right", "Gut gemacht! 5 von 7 richtig"},
        {"Music", "Music"},        // a slot holds something
        {"Playtime", "Playtime"},  // no key: as written
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(de.shown(c.english), c.shown) << c.english;
    EXPECT_TRUE(de.covers("Question 1 of 2"));
    EXPECT_FALSE(de.covers("Questions"));
}

// The reasons are matched by a fragment, so their wording may change around it. In the last case
// the key has one slot and the text none, so the value would have nowhere to go.
TEST(StringTable, AFileThatIsNotATableIsRefusedWithItsReason) {
    const struct {
        const char* json;
        const char* why;
    } cases[] = {
        {"[]", "not an object"},
        {R"({"texts": {}})", "\"language\""},
        {R"({"language": "x", "texts": []})", "\"texts\""},
        {R"({"language": "x", "texts": {"Play": 3}})", "\"Play\""},
        {R"({"language": "x", "texts": {"Music {}": "Musik"}})", "as many {}"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(StringTable::parse(c.json, why)) << c.json;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.json << ": " << why;
    }
}

TEST(StringTable, TheTestLanguageStretchesEveryWordAndKeepsTheSlots) {
    // Letters are doubled as characters, not bytes: "Ü" is two bytes in UTF-8, and doubling those
    // one by one would break it. What fills the slot, here 12, stays single.
    const StringTable xx =
        StringTable::stretched(tableOf(R"({"language": "English", "texts": {"Go": "Go", "Über {}": "Über {}"}})"));
    EXPECT_EQ(xx.shown("Go"), "GGoo");
    EXPECT_EQ(xx.shown("Über 12"), "ÜÜbbeerr 12");
}

TEST(Languages, TheSettingWinsThenTheSystemsLocaleThenEnglish) {
    // The three values stand in order of precedence, and an empty one counts as unset: with "" and
    // "es" before "de" the answer is "es". C and POSIX name no language and give the empty code.
    const struct {
        const char *lcAll, *lcMessages, *lang, *code;
    } locales[] = {{nullptr, nullptr, "de_DE.UTF-8", "de"}, {"es_ES", nullptr, "de_DE", "es"}, {"", "es", "de", "es"},
                   {nullptr, nullptr, "C.UTF-8", ""},       {nullptr, nullptr, "POSIX", ""},   {nullptr, nullptr, nullptr, ""}};
    for (const auto& l : locales)
        EXPECT_EQ(languageOfLocale(l.lcAll, l.lcMessages, l.lang), l.code) << (l.lang ? l.lang : "none");

    std::vector<std::string> errors;
    const Languages german(kLangFolder.string(), "de", [&](const std::string& e) { errors.push_back(e); });
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(german.chosen(""), "de");
    EXPECT_EQ(german.chosen("es"), "es");
    EXPECT_EQ(german.chosen("en"), "en");
    EXPECT_EQ(german.chosen("fr"), "de") << "a language the game does not have follows the system";
    EXPECT_EQ(german.table("en"), nullptr) << "English shows the texts as written";
    ASSERT_NE(german.table("xx"), nullptr) << "the test language is made from English";
    EXPECT_EQ(Languages(kLangFolder.string(), "fr", [](const std::string&) {}).chosen(""), "en");
}

TEST(Languages, AFileThatCannotBeReadIsLeftOutWithAnErrorLine) {
    const fs::path dir = fs::temp_directory_path() / ("busyday-lang-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The closing brace is missing. The temporary stream closes at the end of the statement, so
    // the text is written out before Languages reads it.
    std::ofstream(dir / "de.json") << "{\"language\": \"Deutsch\"";
    std::vector<std::string> errors;
    const Languages l(dir.string(), "de", [&](const std::string& e) { errors.push_back(e); });
    // Removed before the assertions, since a failed ASSERT leaves the test at once; l answers
    // below from what it has already read.
    fs::remove_all(dir);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("de.json"), std::string::npos) << errors[0];
    EXPECT_EQ(l.chosen(""), "en");
}

// English lists every text: each is its own English text, and every other language has a text
// for each key and for no other.
TEST(ShippedLanguages, EveryKeyHasATextInEveryLanguage) {
    const StringTable en = shipped("en");
    ASSERT_FALSE(en.texts().empty());
    for (const auto& [key, text] : en.texts()) EXPECT_EQ(key, text) << "English shows the game's own texts";
    for (const char* code : {"de", "es"}) {
        const StringTable t = shipped(code);
        for (const auto& [key, text] : en.texts()) {
            // ASSERT, because at() on the next line would throw for a key that is not there.
            ASSERT_TRUE(t.texts().count(key)) << code << " has no text for \"" << key << "\"";
            EXPECT_FALSE(t.texts().at(key).empty()) << code << ": " << key;
        }
        // With the loop above this makes the two key sets equal: a key dropped from English but
        // left in a translation shows here.
        for (const auto& [key, text] : t.texts())
            EXPECT_TRUE(en.texts().count(key)) << code << " has a key English has not: " << key;
    }
    // The choices the settings offer are the languages shipped.
    for (const LanguageChoice& c : kLanguageChoices)
        if (*c.code) {
            EXPECT_TRUE(fs::exists(kLangFolder / (std::string(c.code) + ".json"))) << c.code;
        }
}

TEST(ShippedLanguages, EveryTextOfTheSceneDataHasAKey) {
    std::set<std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(BUSYDAY_SOURCE_DIR) / "scenes")) {
        if (entry.path().extension() != ".json" || entry.path().parent_path() == kLangFolder) continue;
        std::ifstream in(entry.path());
        sceneTexts(nlohmann::json::parse(in), "", texts);
    }
    // Guards against a scan that found next to nothing, for which the loop below would pass
    // without checking anything.
    ASSERT_GT(texts.size(), 100u);
    const StringTable en = shipped("en");
    for (const std::string& t : texts)
        if (hasWords(t)) {
            EXPECT_TRUE(en.covers(t)) << "no key for \"" << t << "\"";
        }
}

TEST(ShippedLanguages, TheFontsAtlasHoldsEveryLetterTheTablesUse) {
    const char* file = uiFontFile();
    if (!file) GTEST_SKIP() << "no DejaVu Sans Bold on this machine (the game falls back to ImGui's own font)";
    ImFontAtlas atlas;
    // The atlas is built with the UI font's own size and glyph ranges, so a letter outside those
    // ranges is absent even if the font file has it.
    ImFont* font = atlas.AddFontFromFileTTF(file, kUiFontPixels, nullptr, uiGlyphRanges());
    ASSERT_TRUE(font && atlas.Build());
    std::set<char32_t> used;
    for (const char* code : {"en", "de", "es"}) {
        const StringTable table = shipped(code);
        for (const auto& [key, text] : table.texts())
            for (char32_t c : codepoints(text)) used.insert(c);
    }
    // The lookup without fallback returns null for an absent glyph; FindGlyph would return the
    // fallback glyph and hide the gap.
    for (char32_t c : used)
        EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(c)), nullptr)
            << "no glyph for U+" << std::hex << static_cast<unsigned>(c);
    EXPECT_TRUE(used.count(U'ß') && used.count(U'ñ') && used.count(U'¿')) << "the tables use the letters this checks";
}

TEST(ShippedLanguages, TheLanguageIsKeptInTheSettingsFileAndOldFilesStillRead) {
    std::string why;
    const std::optional<PlayerSettings> old =
        SettingsFile::parse(R"({"musicVolume": 0.5, "soundVolume": 1, "fullscreen": false})", why);
    ASSERT_TRUE(old) << why;
    EXPECT_EQ(old->reading.language, "") << "an old file follows the system";
    PlayerSettings s;
    s.reading.language = "es";
    // The settings are compared as a whole, not just by their language; a refused text gives an
    // empty optional, which equals no settings.
    EXPECT_EQ(SettingsFile::parse(SettingsFile::text(s), why), s);
    for (const char* bad : {R"({"language": 3})", R"({"language": "../de"})", R"({"language": "DE"})"}) {
        EXPECT_FALSE(SettingsFile::parse(bad, why)) << bad;
        EXPECT_NE(why.find("language"), std::string::npos) << why;
    }
}
