#pragma once
// The game's sounds, made in code when the window starts (no sound files ship): the seven cues
// of the audio manager by clip name, and a music loop. Mono samples in -1…1.
#include <cstdint>
#include <string>
#include <vector>

namespace SoundSynth {
constexpr int kSampleRate = 44100;

// "Click", "Win", "Lose", "popUpSound", "TaskSound", "correct", "wrong".
const std::vector<std::string>& cueNames();
// The cue of that clip name; empty for a name the game has no sound for.
std::vector<float> cue(const std::string& name);
// A music loop of whole bars: its end runs on into its start without a click.
std::vector<float> musicLoop();
// A 16-bit PCM mono WAV file of the samples (what the mixer loads from memory).
std::vector<uint8_t> wavFile(const std::vector<float>& samples, int sampleRate = kSampleRate);
}  // namespace SoundSynth
