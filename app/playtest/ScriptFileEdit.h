#pragma once
// A window script's `edit`: a level designer's save of a scene file under the running game.
#include <string>

// Replaces the first FIND in FOLDER/RELATIVE with REPLACE and saves the file in place, as an
// editor does. RELATIVE stays inside the folder (no absolute path, no ".."). "" when saved,
// else why not.
std::string editSceneFile(const std::string& folder, const std::string& relative, const std::string& find,
                          const std::string& replace);
// Why a RELATIVE path is not one `edit` takes ("" when it is).
std::string editPathCheck(const std::string& relative);
