/*
 * Replaces one piece of text in a scene file and reports trouble as a message, empty for success.
 * editPathCheck judges a path by its form alone; editSceneFile does not call it, so it has to come
 * first.
 */
#include "app/playtest/ScriptFileEdit.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string editPathCheck(const std::string& relative) {
    const fs::path p(relative);
    if (relative.empty() || p.is_absolute()) return "expected a file inside the scene folder, got " + relative;
    for (const fs::path& part : p)
        if (part == "..") return "expected a file inside the scene folder, got " + relative;
    return "";
}

std::string editSceneFile(const std::string& folder, const std::string& relative, const std::string& find,
                          const std::string& replace) {
    const std::string file = (fs::path(folder) / relative).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read " + file;
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // Only the first match is replaced.
    const size_t at = s.find(find);
    if (at == std::string::npos) return file + " does not hold \"" + find + "\"";
    s.replace(at, find.size(), replace);
    // Opened only once the text is found, because trunc empties the file at once.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << s;
    // Closing flushes, so a late write error shows in the test below.
    out.close();
    return out ? "" : "cannot write " + file;
}
