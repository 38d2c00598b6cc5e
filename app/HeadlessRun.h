#pragma once
// The headless run of the game without a script: its own flow from the first scene, at the
// fixed frame time, each scene change printed beside the game's log; or the replay of a
// recorded run, frame by frame at the recorded frame times with the recorded inputs.
#include <string>

#include "app/session/Game.h"
#include "app/session/Recording.h"
#include "app/session/RecordingReader.h"

// With a frame count, runs that many frames. Without one (frames < 0) it runs until the main
// menu has shown for a second, and at most kHeadlessFrameCap frames. `recordTo` (when not
// empty) receives a recording of the run. Returns 0; 2 when the first scene is refused or the
// recording cannot be opened; 1 when the recording could not be written whole (the run goes on
// to its end, the failure said once as it happens). It stops early when the game asks to quit.
int runHeadless(const GameOptions& options, const std::string& firstScene, long long frames, const std::string& recordTo);

// Plays a recording back with replayOptions() of it: returns 0, 2 when its first scene is
// refused (or the file changed under the replay), 1 when the game asks to quit before the
// recording ends (the replay went another way than the recorded run).
int replayHeadless(RecordingReader& recording, const GameOptions& options);

// The options a replay runs with: the recorded start over `base`, the progress kept in memory
// (the player's own saved progress is never touched), the scene folders those of `base` (a
// note on stderr names the recorded ones when none are given, and a recording of another
// version of the game).
GameOptions replayOptions(const RecordingStart& start, GameOptions base);
// Gives the game a recorded frame's inputs; returns its frame time.
double replayInputs(Game& game, const RecordedFrame& frame);

inline constexpr long long kHeadlessFrameCap = 1200;
