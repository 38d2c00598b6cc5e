#include "art/TextureArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int N = TextureArt::kSize;

uint32_t grey(float v) {
    const auto c = static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    return c | c << 8 | c << 16 | 0xff000000u;
}

// Repeatable noise from a cell's coordinates.
float hash(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Distance from a pixel to the nearest grid line of the given period, in pixels.
float toLine(int p, int period) {
    const int m = p % period;
    return static_cast<float>(std::min(m, period - m));
}

float bricks(int x, int y) {
    const int row = y / 16;
    const int shifted = (x + (row % 2) * 16) % N;
    const float mortar = std::min(toLine(y, 16), toLine(shifted, 32));
    if (mortar < 1.5f) return 0.62f;
    return 0.86f + 0.1f * hash(shifted / 32 + row * 7, row);
}

float tiles(int x, int y) {
    const float grout = std::min(toLine(x, 32), toLine(y, 32));
    if (grout < 1.5f) return 0.7f;
    return 0.95f - 0.04f * static_cast<float>((x / 32 + y / 32) % 2);
}

// Planks along x, four to the tile, each with one butt joint at its own place; the grain runs
// along the plank and waves gently, twice a tile, so the tile repeats.
float wood(int x, int y) {
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    const int plank = y / 32;
    const int joint = static_cast<int>(hash(plank, 5) * N);
    if (toLine(y, 32) < 1.0f || toLine((x + joint) % N, N) < 1.0f) return 0.55f;
    const float wave = std::sin(kTau * 2 * static_cast<float>(x) / N + static_cast<float>(plank) * 1.7f);
    const float grain = std::sin(kTau * 3 * static_cast<float>(y % 32) / 32 + wave * 0.8f);
    return 0.8f + 0.06f * grain + 0.08f * hash(plank, 11);
}

float stripes(int x, int) { return (x / 16) % 2 ? 0.98f : 0.8f; }

float dots(int x, int y) {
    const float dx = static_cast<float>(x % 32) - 15.5f, dy = static_cast<float>(y % 32) - 15.5f;
    return dx * dx + dy * dy < 64.0f ? 0.7f : 0.97f;
}

float checks(int x, int y) { return ((x / 32 + y / 32) % 2) ? 0.98f : 0.72f; }

// Five-pointed stars on a light ground, one to each 64-pixel cell.
float stars(int x, int y) {
    const float dx = static_cast<float>(x % 64) - 31.5f, dy = static_cast<float>(y % 64) - 31.5f;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = std::atan2(dy, dx) + std::numbers::pi_v<float> / 2;
    const float spike = 0.5f + 0.5f * std::cos(5 * a);
    return r < 9.0f + 11.0f * spike ? 0.7f : 0.97f;
}

float grass(int x, int y) {
    const float blade = hash(x, y / 3);
    return 0.72f + 0.22f * blade * blade;
}
}  // namespace

std::vector<uint32_t> TextureArt::pixels(Texture t) {
    using Pattern = float (*)(int, int);
    static constexpr Pattern patterns[] = {bricks, tiles, wood, stripes, dots, checks, stars, grass};
    static_assert(std::size(patterns) == Texture::kNames.size(), "one pattern for each texture name");
    std::vector<uint32_t> out(static_cast<size_t>(N) * N, grey(1));
    if (!t) return out;
    const Pattern draw = patterns[static_cast<size_t>(t.index())];
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) out[static_cast<size_t>(y) * N + static_cast<size_t>(x)] = grey(draw(x, y));
    return out;
}
