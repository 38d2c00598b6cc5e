/*
 * Draws a picture by name on a canvas. draw() first tries the name as a level number, which goes
 * to levelIcon(); otherwise it looks the name up in three tables in turn, the shapes here, the
 * mini-games' and the level pictures, and runs the function found. The drawings share a few
 * helpers, such as tile() and centredText(), and work from the canvas's bounds and tint, so one
 * entry serves many sizes and colours. What is painted later lies over what came before, so the
 * order of calls within a drawing matters.
 */
#include "art/SpriteArt.h"

#include <cmath>
#include <vector>

#include "art/SpriteCanvas.h"

namespace SpriteArt {
// Corners lie evenly on a circle around the canvas's centre; a turn of -pi/2 puts the first one at
// the top, as for the triangle. The radius is in the same units as c.min and c.side().
void regular(const Canvas& c, int corners, float radius, float turn, ArtColour colour) {
    std::vector<ArtPoint> pts;
    ArtPoint ctr = c.centre();
    for (int i = 0; i < corners; ++i) {
        float a = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
        pts.push_back({ctr.x + std::cos(a) * radius, ctr.y + std::sin(a) * radius});
    }
    c.convexPolyFilled(pts, colour);
}

void ellipse(const Canvas& c, ArtPoint ctr, float rx, float ry, ArtColour colour) {
    // 40 corners stand in for the curve; a stretched canvas works too, as rx and ry are separate.
    constexpr int n = 40;
    std::vector<ArtPoint> pts(n);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / n;
        pts[static_cast<size_t>(i)] = {ctr.x + std::cos(a) * rx, ctr.y + std::sin(a) * ry};
    }
    c.convexPolyFilled(pts, colour);
}

// A raised tile: a darker lip along the bottom and a soft shine along the top.
void tile(const Canvas& c, float r0, float g0, float b0) {
    float r = c.rounding();
    c.rectFilled(c.min, c.max, c.col(r0 * 0.72f, g0 * 0.72f, b0 * 0.72f), r);
    // Stops 8% of the height short, which leaves the darker rectangle showing as the lip: 8 units
    // on a tile 100 high.
    c.rectFilled(c.min, {c.max.x, c.max.y - c.h() * 0.08f}, c.col(r0, g0, b0), r);
    c.rectFilled({c.min.x + c.w() * 0.1f, c.min.y + c.h() * 0.06f}, {c.max.x - c.w() * 0.1f, c.min.y + c.h() * 0.2f},
                        c.white(1, 0.25f), r * 0.5f);
}

void centredText(const Canvas& c, const char* text, float size, ArtColour colour, ArtPoint shadow, float fy) {
    if (!c.hasFont()) return;
    ArtPoint extent = c.textSize(size, text);
    // fy says where the text's middle goes, as a share of the height: 0.5 centres it, 0.42 sits
    // above.
    ArtPoint at{c.centre().x - extent.x * 0.5f, c.min.y + c.h() * fy - extent.y * 0.5f};
    if (shadow.x != 0 || shadow.y != 0)
        c.text(size, {at.x + shadow.x, at.y + shadow.y}, c.col(0, 0, 0, 0.35f), text);
    c.text(size, at, colour, text);
}

namespace {

void padlock(const Canvas& c, ArtColour body, ArtColour hole) {
    float s = c.side();
    ArtPoint ctr = c.centre();
    // The angles from pi to 2 pi trace the upper half, as y grows downwards. The two legs then
    // drop from its ends to 0.02 of the side below the centre, past the body's top edge, so the
    // parts join.
    c.pathArcTo({ctr.x, ctr.y - s * 0.06f}, s * 0.16f, kPi, 2 * kPi, 16);
    c.pathStroke(body, s * 0.07f);
    c.line({ctr.x - s * 0.16f, ctr.y - s * 0.06f}, {ctr.x - s * 0.16f, ctr.y + s * 0.02f}, body, s * 0.07f);
    c.line({ctr.x + s * 0.16f, ctr.y - s * 0.06f}, {ctr.x + s * 0.16f, ctr.y + s * 0.02f}, body, s * 0.07f);
    c.rectFilled({ctr.x - s * 0.25f, ctr.y}, {ctr.x + s * 0.25f, ctr.y + s * 0.32f}, body, s * 0.05f);
    c.circleFilled({ctr.x, ctr.y + s * 0.13f}, s * 0.05f, hole);
    c.rectFilled({ctr.x - s * 0.02f, ctr.y + s * 0.13f}, {ctr.x + s * 0.02f, ctr.y + s * 0.24f}, hole);
}

void star(const Canvas& c, ArtColour colour) {
    ArtPoint ctr = c.centre();
    float outer = c.side() * 0.48f, inner = outer * 0.45f;
    ArtPoint pts[10];
    for (int i = 0; i < 10; ++i) {
        float a = -kPi / 2 + kPi * static_cast<float>(i) / 5;
        float r = i % 2 ? inner : outer;
        pts[i] = {ctr.x + std::cos(a) * r, ctr.y + std::sin(a) * r};
    }
    // A star is not convex, so it is filled as a fan of triangles from the centre; the remainder
    // joins the last point to the first.
    for (int i = 0; i < 10; ++i) c.triangleFilled(ctr, pts[i], pts[(i + 1) % 10], colour);
}

void heart(const Canvas& c, ArtColour colour) {
    float s = c.side();
    c.circleFilled(c.sq(-0.42f, -0.3f), s * 0.26f, colour, 32);
    c.circleFilled(c.sq(0.42f, -0.3f), s * 0.26f, colour, 32);
    c.convexPolyFilled({c.sq(-0.9f, -0.16f), c.sq(0, -0.3f), c.sq(0.9f, -0.16f), c.sq(0, 0.85f)}, colour);
}

void chevron(const Canvas& c, float dir, float x, ArtColour colour) {
    float t = c.side() * 0.12f;
    c.line(c.sq(x - 0.25f * dir, -0.5f), c.sq(x + 0.25f * dir, 0), colour, t);
    c.line(c.sq(x + 0.25f * dir, 0), c.sq(x - 0.25f * dir, 0.5f), colour, t);
}

// A full-screen backdrop: the tint lighter at the top, with soft rounds of light.
void backdrop(const Canvas& c, unsigned seed) {
    c.rectFilledMultiColor(c.min, c.max, c.white(1.15f), c.white(1.15f), c.white(0.8f), c.white(0.8f));
    for (int i = 0; i < 9; ++i) {
        // A plain number sequence started from the seed, so a backdrop comes out the same on each
        // redraw and its lights do not jump. Unsigned overflow wraps, which the sequence relies
        // on; the shift drops the low bits, which repeat soonest.
        seed = seed * 1103515245u + 12345u;
        float fx = static_cast<float>((seed >> 8) % 1000) / 1000.0f;
        seed = seed * 1103515245u + 12345u;
        float fy = static_cast<float>((seed >> 8) % 1000) / 1000.0f;
        float r = c.side() * (0.08f + 0.05f * static_cast<float>(i % 3));
        c.circleFilled(c.at(fx, fy), r, ArtCanvas::rgba(1, 1, 1, 0.07f * c.tint.a), 40);
    }
}

void panel(const Canvas& c) {
    c.rectFilled(c.min, c.max, c.white(), c.rounding() * 0.6f);
    // The border never gets thinner than 2 units; 1.5% of the side takes over above about 133.
    c.rect(c.min, c.max, c.white(0.7f), c.rounding() * 0.6f, std::max(2.0f, c.side() * 0.015f));
}

void stickBase(const Canvas& c) {
    c.circleFilled(c.centre(), c.side() * 0.48f, c.white(1, 0.25f), 48);
    c.circle(c.centre(), c.side() * 0.47f, c.white(1, 0.6f), 48, std::max(2.0f, c.side() * 0.03f));
}

void tick(const Canvas& c) {
    float t = c.side() * 0.14f;
    c.line(c.sq(-0.6f, 0), c.sq(-0.15f, 0.45f), c.white(), t);
    c.line(c.sq(-0.15f, 0.45f), c.sq(0.65f, -0.5f), c.white(), t);
}

const ArtTable& catalogue() {
    // Several names may share one drawing. An entry is a function of the canvas alone, so lambdas
    // fix the further arguments, such as a backdrop's seed.
    static const ArtTable art{
        {"white", [](const Canvas& c) { c.rectFilled(c.min, c.max, c.white()); }},
        {"panel", panel},
        {"popup", panel},
        {"timer_panel", panel},
        {"dropdown_list", panel},
        {"objective_item", [](const Canvas& c) { c.rectFilled(c.min, c.max, c.white(), c.rounding() * 0.4f); }},
        {"dropdown", [](const Canvas& c) {
             panel(c);
             float s = c.h() * 0.18f;
             // The arrow's size and its distance from the right edge come from the height, so a
             // wide control does not stretch it: at 40 high the tip is 20 from the edge.
             ArtPoint tip{c.max.x - c.h() * 0.5f, c.min.y + c.h() * 0.62f};
             c.triangleFilled({tip.x - s, tip.y - s}, {tip.x + s, tip.y - s}, tip, c.white(0.35f));
         }},
        {"menu_background", [](const Canvas& c) { backdrop(c, 7); }},
        {"levelselect_background", [](const Canvas& c) { backdrop(c, 23); }},
        {"loading_background", [](const Canvas& c) { backdrop(c, 51); }},
        {"level_frame", [](const Canvas& c) { tile(c, 1.0f, 0.62f, 0.22f); }},
        {"minimap", [](const Canvas& c) {
             c.rectFilled(c.min, c.max, c.col(0.55f, 0.75f, 0.5f, 0.9f), c.rounding());
             for (float f : {0.3f, 0.7f}) {
                 c.line(c.at(f, 0.04f), c.at(f, 0.96f), c.col(0.9f, 0.9f, 0.85f, 0.9f), c.side() * 0.06f);
                 c.line(c.at(0.04f, f), c.at(0.96f, f), c.col(0.9f, 0.9f, 0.85f, 0.9f), c.side() * 0.06f);
             }
             c.triangleFilled(c.sq(0, -0.14f), c.sq(0.1f, 0.1f), c.sq(-0.1f, 0.1f), c.col(0.9f, 0.2f, 0.3f));
             c.rect(c.min, c.max, c.white(1, 0.9f), c.rounding(), std::max(2.0f, c.side() * 0.02f));
         }},
        {"button", [](const Canvas& c) { tile(c, 1, 1, 1); }},
        {"round", [](const Canvas& c) { ellipse(c, c.centre(), c.w() * 0.5f, c.h() * 0.5f, c.white()); }},
        {"bar", [](const Canvas& c) { c.rectFilled(c.min, c.max, c.white(), c.h() * 0.5f); }},
        {"bar_back", [](const Canvas& c) { c.rectFilled(c.min, c.max, c.white(), c.h() * 0.5f); }},
        {"bar_fill", [](const Canvas& c) { c.rectFilled(c.min, c.max, c.white(), c.h() * 0.5f); }},
        {"swatch", [](const Canvas& c) {
             // Uses rgba() to leave the tint's colour out, so the frame stays white; the inset
             // centre shows the tint.
             c.rectFilled(c.min, c.max, ArtCanvas::rgba(1, 1, 1, c.tint.a), c.rounding());
             float inset = c.side() * 0.08f;
             c.rectFilled({c.min.x + inset, c.min.y + inset}, {c.max.x - inset, c.max.y - inset}, c.white(), c.rounding() * 0.7f);
         }},
        {"lock", [](const Canvas& c) {
             tile(c, 0.55f, 0.55f, 0.58f);
             padlock(c, c.white(0.25f), c.white(0.6f));
         }},
        {"circle", [](const Canvas& c) { c.circleFilled(c.centre(), c.side() * 0.48f, c.white(), 48); }},
        {"square", [](const Canvas& c) { c.rectFilled(c.sq(-0.9f, -0.9f), c.sq(0.9f, 0.9f), c.white()); }},
        {"rectangle", [](const Canvas& c) { c.rectFilled(c.at(0.05f, 0.25f), c.at(0.95f, 0.75f), c.white()); }},
        {"triangle", [](const Canvas& c) { regular(c, 3, c.side() * 0.5f, -kPi / 2, c.white()); }},
        {"pentagon", [](const Canvas& c) { regular(c, 5, c.side() * 0.48f, -kPi / 2, c.white()); }},
        {"hexagon", [](const Canvas& c) { regular(c, 6, c.side() * 0.48f, 0, c.white()); }},
        {"diamond", [](const Canvas& c) { regular(c, 4, c.side() * 0.48f, -kPi / 2, c.white()); }},
        {"star", [](const Canvas& c) { star(c, c.white()); }},
        {"heart", [](const Canvas& c) { heart(c, c.white()); }},
        {"pause", [](const Canvas& c) {
             c.rectFilled(c.sq(-0.5f, -0.6f), c.sq(-0.12f, 0.6f), c.white(), c.side() * 0.04f);
             c.rectFilled(c.sq(0.12f, -0.6f), c.sq(0.5f, 0.6f), c.white(), c.side() * 0.04f);
         }},
        {"play", [](const Canvas& c) { c.triangleFilled(c.sq(-0.45f, -0.6f), c.sq(0.6f, 0), c.sq(-0.45f, 0.6f), c.white()); }},
        {"close", [](const Canvas& c) {
             float t = c.side() * 0.14f;
             c.line(c.sq(-0.55f, -0.55f), c.sq(0.55f, 0.55f), c.white(), t);
             c.line(c.sq(0.55f, -0.55f), c.sq(-0.55f, 0.55f), c.white(), t);
         }},
        {"check", tick},
        {"checkmark", tick},
        {"home", [](const Canvas& c) {
             // The roof reaches down to -0.05 and the walls start at -0.1, so they overlap and no
             // gap shows.
             c.triangleFilled(c.sq(-0.75f, -0.05f), c.sq(0, -0.7f), c.sq(0.75f, -0.05f), c.white());
             c.rectFilled(c.sq(-0.5f, -0.1f), c.sq(0.5f, 0.65f), c.white());
             c.rectFilled(c.sq(-0.15f, 0.2f), c.sq(0.15f, 0.65f), c.white(0.35f));
         }},
        {"restart", [](const Canvas& c) {
             float s = c.side();
             // Sweeps 1.7 pi, or 306 degrees, which leaves a gap of 54 degrees centred at the top.
             c.pathArcTo(c.centre(), s * 0.32f, -kPi * 0.35f, kPi * 1.35f, 24);
             c.pathStroke(c.white(), s * 0.11f);
             ArtPoint tip = c.sq(0.62f, -0.52f);
             c.triangleFilled({tip.x - s * 0.2f, tip.y - s * 0.1f}, {tip.x + s * 0.08f, tip.y - s * 0.2f}, {tip.x, tip.y + s * 0.12f},
                                     c.white());
         }},
        {"next", [](const Canvas& c) {
             chevron(c, 1, -0.25f, c.white());
             chevron(c, 1, 0.25f, c.white());
         }},
        {"back", [](const Canvas& c) {
             float t = c.side() * 0.13f;
             c.line(c.sq(0.6f, 0), c.sq(-0.45f, 0), c.white(), t);
             // Its point lands at -0.3 - 0.25 = -0.55, just past the end of the shaft at -0.45.
             chevron(c, -1, -0.3f, c.white());
         }},
        {"arrow", [](const Canvas& c) {
             c.triangleFilled(c.sq(0, -0.8f), c.sq(0.6f, -0.1f), c.sq(-0.6f, -0.1f), c.white());
             c.rectFilled(c.sq(-0.22f, -0.12f), c.sq(0.22f, 0.75f), c.white());
         }},
        {"ad", [](const Canvas& c) {
             c.rectFilled(c.min, c.max, c.col(1, 0.8f, 0.1f), c.rounding());
             centredText(c, "AD", c.side() * 0.55f, c.white(0.1f));
         }},
        {"stick_base", stickBase},
        {"joystick", stickBase},
        {"stick_knob", [](const Canvas& c) {
             c.circleFilled(c.centre(), c.side() * 0.48f, c.white(0.95f, 0.85f), 40);
             c.circleFilled(c.sq(-0.15f, -0.2f), c.side() * 0.22f, c.white(1, 0.4f), 24);
         }},
    };
    return art;
}

// "level12" -> 12; 0 when the name is not a level icon.
int levelNumber(const std::string& name) {
    if (name.size() <= 5 || name.compare(0, 5, "level") != 0) return 0;
    int n = 0;
    for (size_t i = 5; i < name.size(); ++i) {
        // A non-digit means another name, so "level_frame" gives 0 and is found in the table
        // instead. The limit is tested before the next digit goes in: n reaches 99999 at most, far
        // from overflow, and a further digit gives 0.
        if (name[i] < '0' || name[i] > '9' || n > 9999) return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

const Art* artNamed(const std::string& name) {
    // The first table holding the name wins. The tables are static, so the pointer stays good
    // after the return.
    for (const ArtTable* table : {&catalogue(), &miniGameArt(), &levelArt()})
        if (auto it = table->find(name); it != table->end()) return &it->second;
    return nullptr;
}
}  // namespace

bool draw(const Canvas& c, const std::string& name) {
    // Level names come first; 0 is no level, so "level0" falls through to the tables.
    if (int level = levelNumber(name)) {
        levelIcon(c, level);
        return true;
    }
    if (const Art* art = artNamed(name)) {
        (*art)(c);
        return true;
    }
    return false;
}
}  // namespace SpriteArt
