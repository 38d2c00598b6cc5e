#pragma once
// busyday check [DIR…]: loads every scene and template of the folders (the game's own when none
// is given; the game's own stay searched after them) and checks each level of a play scene as
// it starts (app/check/LevelCheck.h); builds the templates that only a field names, which no
// scene's loading builds; names the templates no scene or template uses.
#include <string>
#include <vector>

#include "app/check/Finding.h"
#include "app/session/Game.h"

// `base`: the options every run is given (its scene folders are replaced by `folders`).
Findings checkSceneFolders(const GameOptions& base, const std::vector<std::string>& folders);
// Prints one line a finding, errors on stdout and warnings after them, and a closing line;
// returns 1 when there was an error, else 0.
int reportFindings(const Findings& findings);
