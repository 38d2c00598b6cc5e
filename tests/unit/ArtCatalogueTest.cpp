// The engine draws the game's art from the catalogue it is handed: a sprite by name, the plain
// panel for a name the catalogue does not know, the icon painted on the CPU.
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>
#include <vector>

#include "engine/ui/GameIcon.h"
#include "engine/ui/Sprites.h"

namespace {
// Knows one sprite, "dot", and an icon that fills its square in red.
class OneSpriteArt : public ArtCatalogue {
public:
    // The names asked for, in order. It is mutable because drawSprite is const and still has to
    // note them.
    mutable std::vector<std::string> asked;
    bool drawSprite(const ArtCanvas& c, const std::string& name) const override {
        asked.push_back(name);
        if (name != "dot") return false;
        // The dot is drawn in white through the canvas's col, so the colour that reaches the
        // vertices is the tint itself.
        c.circleFilled(c.centre(), c.side() * 0.5f, c.col(1, 1, 1), 12);
        return true;
    }
    void drawIcon(const ArtCanvas& c) const override { c.rectFilled(c.min, c.max, ArtCanvas::rgba(1, 0, 0, 1)); }
    std::vector<uint32_t> texture(Texture) const override { return {}; }
    const std::vector<std::string>& cueNames() const override { return names_; }
    std::vector<float> cue(const std::string&) const override { return {}; }
    std::vector<float> music() const override { return {}; }

private:
    std::vector<std::string> names_;
};

// The least ImGui needs for a draw list without a window. The context is made by the member's
// initialiser, before the constructor body asks for its IO.
struct ImGuiFrame {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiFrame() {
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {256, 256};
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which NewFrame requires; the pixels
        // themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        ImGui::NewFrame();
    }
    ~ImGuiFrame() { ImGui::DestroyContext(context); }
};
}  // namespace

TEST(ArtCatalogue, SpritesComeFromTheCatalogueAndAnUnknownNameIsAPlainPanel) {
    OneSpriteArt art;
    Sprites sprites(art);
    ImGuiFrame frame;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    EXPECT_TRUE(sprites.draw(dl, "dot", {0, 0}, {64, 64}, {1, 0, 0, 1}, nullptr));
    // The draw list is new in this frame, so this counts the dot's vertices alone; the panel must
    // add to it.
    const int dot = dl->VtxBuffer.Size;
    EXPECT_GT(dot, 0);
    // A packed ImGui colour has red in its lowest byte and green in the next.
    EXPECT_EQ(dl->VtxBuffer[0].col & 0xFFu, 0xFFu) << "the tint's red";
    EXPECT_EQ(dl->VtxBuffer[0].col >> 8 & 0xFFu, 0u) << "no green under a red tint";
    EXPECT_FALSE(sprites.draw(dl, "nosuch", {0, 0}, {64, 64}, {1, 1, 1, 1}, nullptr));
    EXPECT_GT(dl->VtxBuffer.Size, dot) << "a panel stands in for it";
    EXPECT_EQ(art.asked, (std::vector<std::string>{"dot", "nosuch"}));
}

TEST(ArtCatalogue, TheIconIsTheCataloguesPaintedOnTheCpu) {
    OneSpriteArt art;
    const Pixels icon = drawGameIcon(art, 32);
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.channels, 4);
    // Row 16, column 16 of a 32-pixel-wide picture at four bytes a pixel: byte 2112. Red is at
    // that offset, green one further and alpha three further.
    const size_t middle = (16 * 32 + 16) * 4;
    EXPECT_EQ(icon.rgb[middle], 255);
    EXPECT_EQ(icon.rgb[middle + 1], 0);
    EXPECT_EQ(icon.rgb[middle + 3], 255);
}
