#pragma once
// What the engine draws and plays that the game brings: its sprites by name, its icon, the
// textures of Texture::kNames and its sounds. The session hands the game's catalogue (art/) to
// the window run, as it hands the component types to the engine, so new art touches no engine
// file.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/art/ArtCanvas.h"
#include "platform/core/Material.h"

class ArtCatalogue {
public:
    static constexpr int kTextureSize = 128;  // pixels along each side of a texture
    static constexpr int kSampleRate = 44100;  // of the sounds, mono

    virtual ~ArtCatalogue() = default;
    // Draws the named sprite filling the canvas; false (nothing drawn) for a name it does not know.
    virtual bool drawSprite(const ArtCanvas& c, const std::string& name) const = 0;
    // The game's icon on a square canvas, transparent around it.
    virtual void drawIcon(const ArtCanvas& c) const = 0;
    // kTextureSize * kTextureSize pixels, RGBA with 8 bits each (red in the lowest byte), rows
    // from the top: light tones that a shape's colour tints.
    virtual std::vector<uint32_t> texture(Texture t) const = 0;
    // The sound cues by clip name, samples in -1…1; empty for a name it has no sound for.
    virtual const std::vector<std::string>& cueNames() const = 0;
    virtual std::vector<float> cue(const std::string& name) const = 0;
    // The music loop, whole bars: its end runs on into its start.
    virtual std::vector<float> music() const = 0;
};
