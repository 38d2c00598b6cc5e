#pragma once
// The game's sounds, made in code when the window starts (no sound files ship): the seven cues
// of the audio manager by clip name, and a music loop. Mono samples in -1…1 at the catalogue's
// rate.
#include <string>
#include <vector>

#include "engine/art/ArtCatalogue.h"

namespace SoundSynth {
constexpr int kSampleRate = ArtCatalogue::kSampleRate;

// "Click", "Win", "Lose", "popUpSound", "TaskSound", "correct", "wrong".
const std::vector<std::string>& cueNames();
// The cue of that clip name; empty for a name the game has no sound for.
std::vector<float> cue(const std::string& name);
// A music loop of whole bars: its end runs on into its start without a click.
std::vector<float> musicLoop();
}  // namespace SoundSynth
