#pragma once
// The words of a script, for playtests and window scripts alike (docs/playtest.md): one command
// a line, `#` at the start of a word begins a comment, blanks separate words, and a word with
// blanks is written in double quotes with \" and \\ inside. Numbers are decimal and finite, and
// each command says which range it takes.
#include <limits>
#include <optional>
#include <string>
#include <vector>

// A script whose words do not fit a command: exit status 2, the message names the line.
struct ScriptError {
    std::string message;
};

struct ScriptWord {
    std::string text;
    bool quoted = false;
};

struct ScriptLine {
    int number = 0;
    std::vector<ScriptWord> words;
};

struct Script {
    std::string file;
    std::vector<ScriptLine> lines;  // without blank and comment lines
    std::string error;              // "FILE:LINE: message" for a malformed script
};

Script readScript(const std::string& file);
Script parseScript(const std::string& file, const std::string& text);

// "text" in double quotes, as failed checks and errors show a word.
std::string quoted(const std::string& text);

// A decimal number ([+-]digits[.digits][e[+-]digits]); nothing for any other word, "nan" and
// "inf" included. A number too large for a double is read as infinite.
std::optional<double> numberOf(const std::string& word);

// The numbers a command takes.
struct NumberRange {
    double lo, hi;
    bool whole = false;    // an integer is needed
    bool aboveLo = false;  // lo itself is not allowed
    bool contains(double v) const { return (aboveLo ? v > lo : v >= lo) && v <= hi; }
    std::string describe() const;  // "a whole number from 0 to 2147483647", …
};

inline constexpr double kFloatMax = std::numeric_limits<float>::max();
inline constexpr double kDoubleMax = std::numeric_limits<double>::max();
inline constexpr NumberRange kCountRange{0, 2147483647, true};  // frames, indexes
inline constexpr NumberRange kInt32Range{-2147483648.0, 2147483647, true};
inline constexpr NumberRange kSeedRange{0, 4294967295.0, true};
inline constexpr NumberRange kSecondsRange{0, kDoubleMax};
inline constexpr NumberRange kFrameTimeRange{0, kDoubleMax, false, true};
inline constexpr NumberRange kFloatRange{-kFloatMax, kFloatMax};  // positions, angles
inline constexpr NumberRange kToleranceRange{0, kFloatMax};
inline constexpr NumberRange kAnyNumber{-kDoubleMax, kDoubleMax};

// The word as a number of that range; a ScriptError ("expected a number, got \"x\"", or the
// range it missed) for anything else.
double numberIn(const std::string& word, const NumberRange& range);
