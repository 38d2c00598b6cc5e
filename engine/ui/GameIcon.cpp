/*
 * Draws the icon through ImGui without a window and turns the resulting triangles into a picture
 * in memory. drawGameIcon sets up a frame of the icon's size, lets the art catalogue draw into it
 * and hands the draw data to Painter. Painter goes through the triangles in draw order, samples
 * the font atlas for each covered pixel and blends the result into a float image. pixels then
 * converts that image to bytes.
 */
#include "engine/ui/GameIcon.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>


namespace {
using Rgba = std::array<float, 4>;

// A borrowed view of ImGui's atlas, four bytes a texel. at takes the nearest texel without
// smoothing.
struct FontAtlas {
    const unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    Rgba at(ImVec2 uv) const {
        // A coordinate of 1.0 gives x equal to width, one past the last column, so it is clamped
        // back into the row.
        const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(width)), 0, width - 1);
        const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(height)), 0, height - 1);
        const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

Rgba colourOf(ImU32 c) {
    return {static_cast<float>(c >> IM_COL32_R_SHIFT & 0xFF) / 255.0f, static_cast<float>(c >> IM_COL32_G_SHIFT & 0xFF) / 255.0f,
            static_cast<float>(c >> IM_COL32_B_SHIFT & 0xFF) / 255.0f, static_cast<float>(c >> IM_COL32_A_SHIFT & 0xFF) / 255.0f};
}

// Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from a
// to b the point lies. For (0,0), (4,0) and (0,3) it is 12.
float edge(ImVec2 a, ImVec2 b, ImVec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Paints ImGui's triangles as its OpenGL back end would: colours and texture coordinates
// interpolated across each triangle, blended over what lies below (straight alpha).
class Painter {
public:
    Painter(int size, FontAtlas font) : size_(size), font_(font), image_(static_cast<size_t>(size) * static_cast<size_t>(size)) {}

    void paint(const ImDrawData& data) {
        for (int l = 0; l < data.CmdListsCount; ++l) {
            const ImDrawList& list = *data.CmdLists[l];
            for (const ImDrawCmd& cmd : list.CmdBuffer)
                for (unsigned i = 0; i + 2 < cmd.ElemCount; i += 3) {
                    const ImDrawIdx* idx = list.IdxBuffer.Data + cmd.IdxOffset + i;
                    // The indices count from the command's own vertex offset, not from the start
                    // of the list's vertex buffer.
                    const ImDrawVert* v = list.VtxBuffer.Data + cmd.VtxOffset;
                    triangle(v[idx[0]], v[idx[1]], v[idx[2]], cmd.ClipRect);
                }
        }
    }

    Pixels pixels() const {
        Pixels p;
        p.width = p.height = size_;
        p.channels = 4;
        p.rgb.reserve(image_.size() * 4);
        // Clamped before scaling, since a value outside 0 to 1 would wrap around in a byte. 0.5
        // becomes 127.5 and is stored as 128.
        for (const Rgba& c : image_)
            for (float f : c) p.rgb.push_back(static_cast<uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)));
        return p;
    }

private:
    void triangle(const ImDrawVert& a, const ImDrawVert& b, const ImDrawVert& c, ImVec4 clip) {
        const float area = edge(a.pos, b.pos, c.pos);
        // A triangle without area covers no pixel, and the weights below divide by the area.
        if (area == 0) return;
        // lo and hi cut the triangle's bounding box down to the clip rectangle and the image, so
        // the loops cannot index outside image_.
        const auto lo = [&](float v, float limit) { return std::max(static_cast<int>(std::floor(std::max(v, limit))), 0); };
        const auto hi = [&](float v, float limit) { return std::min(static_cast<int>(std::ceil(std::min(v, limit))), size_); };
        const int x0 = lo(std::min({a.pos.x, b.pos.x, c.pos.x}), clip.x), x1 = hi(std::max({a.pos.x, b.pos.x, c.pos.x}), clip.z);
        const int y0 = lo(std::min({a.pos.y, b.pos.y, c.pos.y}), clip.y), y1 = hi(std::max({a.pos.y, b.pos.y, c.pos.y}), clip.w);
        const Rgba ca = colourOf(a.col), cb = colourOf(b.col), cc = colourOf(c.col);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const ImVec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                // Each weight is the share of the area opposite its corner, and the three add up
                // to 1. Dividing by the signed area makes them positive inside the triangle
                // whichever way round its corners run.
                const float wa = edge(b.pos, c.pos, p) / area, wb = edge(c.pos, a.pos, p) / area, wc = edge(a.pos, b.pos, p) / area;
                if (wa < 0 || wb < 0 || wc < 0) continue;
                const ImVec2 uv{wa * a.uv.x + wb * b.uv.x + wc * c.uv.x, wa * a.uv.y + wb * b.uv.y + wc * c.uv.y};
                const Rgba t = font_.at(uv);
                Rgba s;
                // The vertex colour is multiplied by the texel; ImGui points untextured shapes at
                // a white texel, which leaves their colour as it is.
                for (int k = 0; k < 4; ++k) s[k] = (wa * ca[k] + wb * cb[k] + wc * cc[k]) * t[k];
                blend(image_[static_cast<size_t>(y) * static_cast<size_t>(size_) + static_cast<size_t>(x)], s);
            }
    }

    // Source over destination with straight alpha. Over an empty pixel, a source with alpha 0.5
    // keeps its full colour and gives alpha 0.5; the division by a sees to that. When both are
    // transparent, a is 0 and the pixel is left alone.
    static void blend(Rgba& d, const Rgba& s) {
        const float a = s[3] + d[3] * (1 - s[3]);
        if (a <= 0) return;
        for (int k = 0; k < 3; ++k) d[k] = (s[k] * s[3] + d[k] * d[3] * (1 - s[3])) / a;
        d[3] = a;
    }

    int size_;
    FontAtlas font_;
    std::vector<Rgba> image_;
};
}  // namespace

Pixels drawGameIcon(const ArtCatalogue& art, int size) {
    ImGuiContext* context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from reading or writing a settings file.
    io.IniFilename = nullptr;
    io.DisplaySize = {static_cast<float>(size), static_cast<float>(size)};
    io.DeltaTime = 1.0f / 60.0f;
    FontAtlas font;
    unsigned char* atlas = nullptr;
    // Fetching the pixels also builds the atlas, which has to happen before NewFrame.
    io.Fonts->GetTexDataAsRGBA32(&atlas, &font.width, &font.height);
    font.pixels = atlas;
    ImGui::NewFrame();

    const float s = static_cast<float>(size);
    art.drawIcon(ArtCanvas(ImGui::GetBackgroundDrawList(), {0, 0}, {s, s}, {1, 1, 1, 1}, nullptr));

    ImGui::Render();
    // Painted before the context is destroyed, because the draw data and the atlas pixels belong
    // to it. The finished image is the painter's own and can be read afterwards.
    Painter painter(size, font);
    painter.paint(*ImGui::GetDrawData());
    ImGui::DestroyContext(context);
    return painter.pixels();
}
