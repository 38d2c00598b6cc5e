#pragma once
// busyday --autoplay: the autoplay (app/Autoplay.h) plays the game from its first scene,
// headless at the fixed frame time (seeded, so every run gives the same lines) or in a window
// (WindowRun with WindowOptions::autoplay). Its lines go to stdout, then one summing up; the
// exit status is 0 only when every level it was to play was won.
#include <string>
#include <vector>

#include "app/autoplay/Autoplay.h"
#include "app/session/Game.h"

// How many levels the play scene of these scene folders holds (frontend/LevelCount.h): what
// --autoplay without --levels plays. 0 after saying why on stderr when it cannot tell.
int gameLevelCount(const GameOptions& options);

// The options of an autoplay run over those of the command line: the progress in memory,
// never the player's own.
GameOptions autoplayOptions(GameOptions base);
// Before the first scene: the saved progress the plan starts from (Autoplay::openLevelFor).
void openLevelsFor(Game& game, const std::vector<int>& levels);
// Prints a line of the autoplay to stdout at once.
void sayAutoplay(const std::string& line);
// The closing line, and the exit status of the run.
int finishAutoplay(const Autoplay& autoplay, size_t planned);

// With `chaosRate` above 0, random player input is mixed in (app/autoplay/AutoplayChaos.h);
// with `gamepad` it plays on SDL's virtual game controller alone.
int runAutoplayHeadless(const GameOptions& options, const std::vector<int>& levels, const std::string& recordTo, double chaosRate = 0,
                        bool gamepad = false);
