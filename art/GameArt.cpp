/*
 * Forwards each request of the engine's art catalogue to the drawing or sound code that answers
 * it. The class holds no data, so one shared object serves every caller.
 */
#include "art/GameArt.h"

#include "art/IconArt.h"
#include "art/SoundSynth.h"
#include "art/SpriteArt.h"
#include "art/TextureArt.h"

namespace {
class GameArt : public ArtCatalogue {
public:
    bool drawSprite(const ArtCanvas& c, const std::string& name) const override { return SpriteArt::draw(c, name); }
    void drawIcon(const ArtCanvas& c) const override { IconArt::draw(c); }
    std::vector<uint32_t> texture(Texture t) const override { return TextureArt::pixels(t); }
    const std::vector<std::string>& cueNames() const override { return SoundSynth::cueNames(); }
    std::vector<float> cue(const std::string& name) const override { return SoundSynth::cue(name); }
    std::vector<float> music() const override { return SoundSynth::musicLoop(); }
};
}  // namespace

const ArtCatalogue& gameArt() {
    // Built on the first call and kept until exit, so the reference stays valid.
    static const GameArt art;
    return art;
}
