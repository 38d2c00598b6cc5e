#pragma once
// Reading playtest scripts: one command a line, `#` comments, blanks between words, double
// quotes around a word with blanks (with \" and \\ inside).
#include <string>
#include <vector>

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
    std::vector<ScriptLine> lines;
    std::string error;  // "FILE:LINE: message" for a malformed script
};

Script readScript(const std::string& file);
Script parseScript(const std::string& file, const std::string& text);
