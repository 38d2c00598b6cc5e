/*
 * Splits a playtest script into numbered lines of words. readScript loads the file's bytes and
 * hands them to parseScript, which does the cutting. Both report failure through Script::error
 * rather than by throwing, so a caller must look at it before using the lines.
 */
#include "app/PlaytestScript.h"

#include <fstream>
#include <sstream>

Script parseScript(const std::string& file, const std::string& text) {
    Script s;
    s.file = file;
    std::istringstream in(text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
        ++n;
        ScriptLine line;
        // Blank and comment lines count too, though they are not stored.
        line.number = n;
        size_t i = 0;
        while (i < raw.size()) {
            char c = raw[i];
            if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
            // Only at the start of a word: a#b stays one word.
            if (c == '#') break;
            ScriptWord w;
            if (c == '"') {
                w.quoted = true;
                ++i;
                bool closed = false;
                while (i < raw.size()) {
                    char d = raw[i++];
                    // Other backslashes are kept as they are.
                    if (d == '\\' && i < raw.size() && (raw[i] == '"' || raw[i] == '\\')) {
                        w.text += raw[i++];
                    } else if (d == '"') {
                        closed = true;
                        break;
                    } else {
                        w.text += d;
                    }
                }
                if (!closed) {
                    s.error = file + ":" + std::to_string(n) + ": unclosed quote";
                    // Lines before the unclosed quote remain in s.lines.
                    return s;
                }
            } else {
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') w.text += raw[i++];
            }
            line.words.push_back(std::move(w));
        }
        if (!line.words.empty()) s.lines.push_back(std::move(line));
    }
    return s;
}

Script readScript(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Script s;
        s.file = file;
        s.error = file + ": cannot read the script";
        return s;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseScript(file, ss.str());
}
