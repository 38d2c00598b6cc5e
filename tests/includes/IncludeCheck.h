#pragma once
// The layer rules of the game folders, checked on their #include lines.
//
// A game file may include only the standard library, platform/ (never platform/run/), its own
// folder and the game folders its folder states it uses. Nothing it includes may reach, through
// the headers of the repository, engine/, app/, platform/run/ or a third-party header.
#include <filesystem>
#include <string>
#include <vector>

struct GameFolder {
    std::string name;               // "level"
    std::vector<std::string> uses;  // the other game folders it includes, as the build states them
};

struct IncludeReport {
    int filesChecked = 0;
    std::vector<std::string> problems;  // one line each: "level/Bad.h:4: includes …"
};

// Checks every source and header under `root`/<folder> for each folder that exists.
IncludeReport checkIncludes(const std::filesystem::path& root, const std::vector<GameFolder>& folders);
