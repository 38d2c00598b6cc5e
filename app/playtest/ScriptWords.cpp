/*
 * Splits a script's text into numbered lines of words and reads numbers out of such words.
 * readScript loads the file and hands its text to parseScript; both report trouble in
 * Script::error instead of throwing. For numbers, numberOf decides on the form alone, and numberIn
 * adds the range and throws ScriptError.
 */
#include "app/playtest/ScriptWords.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/InputLimits.h"
#include "engine/core/TextFile.h"
#include "platform/core/Data.h"

namespace {
// The carriage return counts as a blank so that a file with CRLF line ends leaves none on its last
// words.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Reads the quoted word that starts at raw[i] (the opening quote); false when it never closes.
bool readQuoted(const std::string& raw, size_t& i, std::string& text) {
    // A backslash escapes just a quote or another backslash; before other characters it stays in
    // the text, so \n remains two characters.
    ++i;
    while (i < raw.size()) {
        char c = raw[i++];
        if (c == '\\' && i < raw.size() && (raw[i] == '"' || raw[i] == '\\'))
            text += raw[i++];
        else if (c == '"')
            return true;
        else
            text += c;
    }
    return false;
}

// Moves i past the digits and returns how many there were.
size_t digitsAt(const std::string& w, size_t& i) {
    size_t from = i;
    while (i < w.size() && std::isdigit(static_cast<unsigned char>(w[i]))) ++i;
    return i - from;
}

std::string numberText(double v) { return Data::ofNumber(v).toText(); }
}  // namespace

Script parseScript(const std::string& file, const std::string& text) {
    Script s;
    s.file = file;
    std::istringstream in(text);
    std::string raw;
    for (int n = 1; std::getline(in, raw); ++n) {
        ScriptLine line{n, {}};
        size_t i = 0;
        while (i < raw.size()) {
            if (isBlank(raw[i])) {
                ++i;
                continue;
            }
            // Tested only where a word would begin, so "Root/#0" keeps its #.
            if (raw[i] == '#') break;
            ScriptWord w;
            if (raw[i] == '"') {
                w.quoted = true;
                if (!readQuoted(raw, i, w.text)) {
                    s.error = file + ":" + std::to_string(n) + ": unclosed quote";
                    return s;
                }
            } else {
                while (i < raw.size() && !isBlank(raw[i])) w.text += raw[i++];
            }
            line.words.push_back(std::move(w));
        }
        // Skipped lines still count in n, so the numbers in messages match the file.
        if (!line.words.empty()) s.lines.push_back(std::move(line));
    }
    return s;
}

Script readScript(const std::string& file) {
    std::string text, why;
    FileRead read = readTextFile(file, limits::kScriptFileBytes, text, why);
    if (read == FileRead::Ok) return parseScript(file, text);
    Script s;
    s.file = file;
    s.error = file + ": " + (read == FileRead::Missing ? "no such file" : why);
    return s;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::optional<double> numberOf(const std::string& w) {
    size_t i = 0;
    if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
    size_t digits = digitsAt(w, i);
    // Digits on both sides of the point are added up: "5." and ".5" pass, "." does not.
    if (i < w.size() && w[i] == '.') digits += digitsAt(w, ++i);
    if (digits == 0) return std::nullopt;
    if (i < w.size() && (w[i] == 'e' || w[i] == 'E')) {
        ++i;
        if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
        if (digitsAt(w, i) == 0) return std::nullopt;
    }
    // Anything left over refuses the word, such as "12x" or "0x10".
    if (i != w.size()) return std::nullopt;
    return std::strtod(w.c_str(), nullptr);  // the "C" locale: the game never sets another
}

std::string NumberRange::describe() const {
    if (whole) return "a whole number from " + numberText(lo) + " to " + numberText(hi);
    if (hi < kDoubleMax) return "a number from " + numberText(lo) + " to " + numberText(hi);
    if (aboveLo) return "a number above " + numberText(lo);
    if (lo > -kDoubleMax) return "a number of at least " + numberText(lo);
    return "a number";
}

double numberIn(const std::string& word, const NumberRange& range) {
    std::optional<double> v = numberOf(word);
    if (!v) throw ScriptError{"expected a number, got " + quoted(word)};
    // "1e999" has the form of a number but reads as infinite, so it fails here. A whole range
    // takes "2.0" and refuses "2.5".
    if (!std::isfinite(*v) || !range.contains(*v) || (range.whole && *v != std::floor(*v)))
        throw ScriptError{"expected " + range.describe() + ", got " + quoted(word)};
    return *v;
}
