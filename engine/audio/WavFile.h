#pragma once
// The samples of a sound as a WAV file in memory, which the mixer loads.
#include <cstdint>
#include <vector>

#include "engine/art/ArtCatalogue.h"

// A 16-bit PCM mono WAV file of the samples (-1…1).
std::vector<uint8_t> wavFile(const std::vector<float>& samples, int sampleRate = ArtCatalogue::kSampleRate);
