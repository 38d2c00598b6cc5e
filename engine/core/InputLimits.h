#pragma once
// Bounds on what files from outside may ask of the game: each sits far above any real scene or
// script, and input past it is refused with one message instead of exhausting memory or stack.
#include <cstddef>

namespace limits {
// Bytes of one scene or template file; the largest shipped scene is well under 1 MB.
inline constexpr std::size_t kSceneFileBytes = 64u << 20;
// Bytes of one playtest or window script.
inline constexpr std::size_t kScriptFileBytes = 16u << 20;
// Bytes of the player's settings file, a few keys long.
inline constexpr std::size_t kSettingsFileBytes = 64u << 10;
// Objects one scene file may build, templates expanded: templates that hold instances of
// other templates multiply, so a small file could otherwise ask for billions.
inline constexpr std::size_t kSceneObjects = 1'000'000;
// Bytes of template bodies one scene file may copy for its instances, so that instances of a
// big template cannot multiply it into gigabytes either (the play scene copies about 0.35 MB).
inline constexpr std::size_t kSceneExpandedBytes = 128u << 20;
// Levels of objects under a root, templates expanded; a real scene nests tens. The builder
// and the run walk the tree recursively, so this also bounds their stack.
inline constexpr int kObjectDepth = 256;
// Levels of nested arrays and objects in one JSON text (scene data, playtest values); values
// are copied, compared and printed recursively.
inline constexpr int kJsonDepth = 512;
}  // namespace limits
