#pragma once
// The textures of Texture::kNames, drawn in code as tileable patterns: light tones with darker
// lines and marks, so that the shape's colour tints them. One tile covers a metre of surface.
#include <cstdint>
#include <vector>

#include "engine/art/ArtCatalogue.h"
#include "platform/core/Material.h"

namespace TextureArt {
constexpr int kSize = ArtCatalogue::kTextureSize;  // pixels along each side
// kSize * kSize pixels, RGBA with 8 bits each (red in the lowest byte), rows from the top.
std::vector<uint32_t> pixels(Texture t);
}  // namespace TextureArt
