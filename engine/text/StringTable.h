#pragma once
// One language's texts, each under the English text it stands for, read from a file of
// scenes/lang/:
//   {"language": "Deutsch", "texts": {"Play": "Spielen", "Music {}": "Musik {}"}}
// A key may hold "{}" where the game puts a number or a name into its English text: "Music {}"
// shows "Music 80%" as "Musik 80%". What fills a "{}" is shown in the language as well when it
// is a text of its own ("Done: {}" with a task's name). The game keeps its English texts (the
// log, the playtests and the autoplay read them); the window shows them through the table.
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class StringTable {
public:
    static std::optional<StringTable> parse(const std::string& text, std::string& why);
    // The test language: every English text with each word stretched to twice its length, so
    // that whatever does not fit a longer language shows.
    static StringTable stretched(const StringTable& english);

    const std::string& name() const { return name_; }
    const std::map<std::string, std::string>& texts() const { return texts_; }
    // `english` as the player reads it in this language; itself when no key matches.
    std::string shown(const std::string& english) const;
    // Whether a key matches `english` (the text itself or a key with "{}").
    bool covers(const std::string& english) const;

    static constexpr const char* kSlot = "{}";

private:
    struct Pattern {
        std::vector<std::string> parts;  // the key's text around its slots
        std::string to;
    };
    void add(const std::string& key, const std::string& value);
    const Pattern* match(const std::string& english, std::vector<std::string>& filled) const;
    std::string shown(const std::string& english, int depth) const;

    std::string name_;
    std::map<std::string, std::string> texts_;
    std::unordered_map<std::string, std::string> exact_;
    std::vector<Pattern> patterns_;  // the most specific first
};
