// The textures drawn in code: one pattern for every name a material can take, light enough for
// the shape's colour to tint it.
#include <gtest/gtest.h>

#include <algorithm>

#include "art/TextureArt.h"

// Loops over Texture::kNames, so a name added there is held to the same limits.
TEST(TextureArt, EveryNamedTextureIsALightPatternAndNoneIsPlainWhite) {
    // Reads only the lowest eight bits, one colour channel: 0xff gives 1.0, and a pattern varying
    // only in the other channels would count as flat.
    auto brightness = [](uint32_t px) { return static_cast<float>(px & 0xff) / 255.0f; };
    for (std::string_view name : Texture::kNames) {
        SCOPED_TRACE(std::string(name));
        const Texture t = Texture::named(name);
        ASSERT_TRUE(t);
        EXPECT_EQ(t.name(), name);
        const std::vector<uint32_t> px = TextureArt::pixels(t);
        ASSERT_EQ(px.size(), static_cast<size_t>(TextureArt::kSize * TextureArt::kSize));
        auto [lo, hi] = std::minmax_element(px.begin(), px.end(), [&](uint32_t a, uint32_t b) { return brightness(a) < brightness(b); });
        // With 255 steps, 0.1 means the lightest and darkest pixels differ by at least 26.
        EXPECT_GT(brightness(*hi) - brightness(*lo), 0.1f) << "a pattern, not a flat colour";
        double sum = 0;
        for (uint32_t p : px) sum += brightness(p);
        EXPECT_GT(sum / static_cast<double>(px.size()), 0.6) << "light enough to take the shape's colour";
    }
    // An unknown name gives a texture that tests false, and the default texture below draws as
    // solid white.
    EXPECT_FALSE(Texture::named("marble"));
    const std::vector<uint32_t> plain = TextureArt::pixels(Texture());
    EXPECT_TRUE(std::all_of(plain.begin(), plain.end(), [](uint32_t p) { return p == 0xffffffffu; }));
}
