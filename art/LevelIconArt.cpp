// The level select's tiles: the day goes by from the first to the last, so each tile takes the
// colour of its time of day (morning gold to bedtime blue) and shows what its level holds, with
// the number in a badge in the corner. Levels past the pictures show their number alone. The
// sun and the moon are pictures of their own too ("sun", "moon").
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "art/SpriteCanvas.h"

namespace SpriteArt {
namespace {
constexpr Rgb kWhite{1, 1, 1}, kDark{0.22f, 0.22f, 0.26f}, kGold{1, 0.82f, 0.2f};

// Eight rays, then the disc: ray i = 2 points straight down, from (0, 0.42) to (0, 0.7), since y
// grows downwards. The rays begin at 0.42 and the disc's radius is 0.34, so the two stay apart.
void sun(const Canvas& c) {
    for (int i = 0; i < 8; ++i) {
        const float a = kPi * static_cast<float>(i) / 4;
        line(c, std::cos(a) * 0.42f, std::sin(a) * 0.42f, std::cos(a) * 0.7f, std::sin(a) * 0.7f, 0.1f, kGold);
    }
    disc(c, 0, 0, 0.34f, kGold);
    disc(c, -0.1f, -0.1f, 0.1f, kWhite, 0.5f);
}

// The lower part is painted again in cream over the white body with the same sides, bottom and
// corner radius, so the two outlines coincide; a change to one box needs the same change in the
// other.
void bottle(const Canvas& c) {
    poly(c, {{-0.16f, -0.5f}, {0, -0.78f}, {0.16f, -0.5f}}, {0.95f, 0.7f, 0.4f});
    box(c, -0.26f, -0.52f, 0.26f, -0.4f, {0.55f, 0.75f, 0.95f}, 0.04f);
    box(c, -0.3f, -0.4f, 0.3f, 0.72f, kWhite, 0.16f);
    box(c, -0.3f, 0.12f, 0.3f, 0.72f, {0.98f, 0.96f, 0.88f}, 0.16f);
    for (float y : {-0.2f, 0.0f, 0.2f}) line(c, 0.05f, y, 0.24f, y, 0.05f, {0.55f, 0.75f, 0.95f});
}

void shapes(const Canvas& c) {
    poly(c, {{-0.72f, 0.1f}, {-0.4f, -0.5f}, {-0.08f, 0.1f}}, {0.95f, 0.3f, 0.3f});
    disc(c, 0.38f, -0.2f, 0.32f, {0.3f, 0.6f, 0.95f});
    box(c, -0.36f, 0.22f, 0.14f, 0.72f, {0.35f, 0.8f, 0.4f});
    poly(c, {{0.3f, 0.22f}, {0.55f, 0.47f}, {0.3f, 0.72f}, {0.05f, 0.47f}}, kGold);
}

void flag(const Canvas& c) {
    box(c, -0.5f, -0.72f, -0.42f, 0.78f, {0.75f, 0.75f, 0.78f});
    disc(c, -0.46f, -0.74f, 0.07f, kGold);
    poly(c, {{-0.42f, -0.66f}, {0.62f, -0.5f}, {0.62f, 0.02f}, {-0.42f, -0.12f}}, {0.95f, 0.3f, 0.3f});
    poly(c, {{-0.42f, -0.48f}, {0.62f, -0.33f}, {0.62f, -0.16f}, {-0.42f, -0.3f}}, kWhite);
    box(c, -0.7f, 0.7f, -0.22f, 0.8f, {0.45f, 0.65f, 0.35f});
}

// The toy car and the pan are the mini-games' own pictures.
void toyCar(const Canvas& c) { miniGameArt().at("toy_car")(c); }

void chequered(const Canvas& c) {
    box(c, -0.62f, -0.72f, -0.54f, 0.78f, {0.45f, 0.32f, 0.22f});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            // Cells touch with no gap: five columns of 0.24 run from the pole's edge at -0.54 to
            // 0.66, four rows of 0.2 from -0.66 to 0.14. An odd row + col is dark, so the top left
            // cell is white.
            const float x0 = -0.54f + 0.24f * static_cast<float>(col), y0 = -0.66f + 0.2f * static_cast<float>(row);
            box(c, x0, y0, x0 + 0.24f, y0 + 0.2f, (row + col) % 2 ? kDark : kWhite);
        }
}

void notes(const Canvas& c) {
    const Rgb ink{0.85f, 0.25f, 0.55f};
    disc(c, -0.36f, 0.42f, 0.2f, ink);
    disc(c, 0.34f, 0.28f, 0.2f, ink);
    box(c, -0.2f, -0.62f, -0.12f, 0.42f, ink);
    box(c, 0.5f, -0.76f, 0.58f, 0.28f, ink);
    poly(c, {{-0.2f, -0.62f}, {0.58f, -0.76f}, {0.58f, -0.56f}, {-0.2f, -0.42f}}, ink);
}

// Fetched by key when drawn, so a picture renamed in miniGameArt() must be renamed here too.
void pan(const Canvas& c) { miniGameArt().at("frypan")(c); }

void bathtub(const Canvas& c) {
    // Bubbles come first so that the tub hides their lower parts. Naming std::array once is
    // enough, as the other braced entries take the first one's type.
    for (auto [x, y, r] : {std::array{-0.4f, -0.3f, 0.2f}, {-0.05f, -0.42f, 0.24f}, {0.32f, -0.3f, 0.18f}, {0.1f, -0.68f, 0.12f}})
        disc(c, x, y, r, {0.85f, 0.95f, 1});
    box(c, -0.8f, -0.2f, 0.8f, 0.36f, kWhite, 0.2f);
    box(c, -0.8f, -0.2f, 0.8f, -0.06f, {0.55f, 0.8f, 0.98f});
    box(c, -0.6f, 0.34f, -0.48f, 0.6f, {0.75f, 0.75f, 0.8f});
    box(c, 0.48f, 0.34f, 0.6f, 0.6f, {0.75f, 0.75f, 0.8f});
    disc(c, 0.5f, -0.3f, 0.12f, kGold);
}

void tree(const Canvas& c) {
    box(c, -0.1f, 0.1f, 0.1f, 0.72f, {0.5f, 0.34f, 0.22f});
    disc(c, 0, -0.22f, 0.5f, {0.3f, 0.65f, 0.3f});
    disc(c, -0.3f, 0, 0.32f, {0.35f, 0.7f, 0.32f});
    disc(c, 0.32f, -0.05f, 0.3f, {0.35f, 0.7f, 0.32f});
    ellipse(c, c.sq(0.45f, 0.7f), c.side() * 0.2f, c.side() * 0.06f, col(c, {0.45f, 0.7f, 0.95f}));
    disc(c, 0.42f, 0.58f, 0.08f, kGold);
}

void book(const Canvas& c) {
    poly(c, {{-0.72f, -0.44f}, {0, -0.3f}, {0, 0.6f}, {-0.72f, 0.46f}}, {0.3f, 0.6f, 0.95f});
    poly(c, {{0, -0.3f}, {0.72f, -0.44f}, {0.72f, 0.46f}, {0, 0.6f}}, {0.4f, 0.68f, 0.98f});
    poly(c, {{-0.62f, -0.36f}, {-0.04f, -0.24f}, {-0.04f, 0.5f}, {-0.62f, 0.38f}}, kWhite);
    poly(c, {{0.04f, -0.24f}, {0.62f, -0.36f}, {0.62f, 0.38f}, {0.04f, 0.5f}}, kWhite);
    for (float y : {-0.12f, 0.04f, 0.2f}) line(c, 0.14f, y, 0.52f, y - 0.06f, 0.04f, {0.6f, 0.6f, 0.65f});
    line(c, -0.5f, 0.66f, 0.2f, -0.7f, 0.12f, kGold);
    line(c, 0.2f, -0.7f, 0.26f, -0.82f, 0.12f, {0.95f, 0.5f, 0.6f});
}

void moon(const Canvas& c) {
    disc(c, -0.08f, 0, 0.56f, {1, 0.92f, 0.55f});
    const ArtPoint notch = c.sq(0.18f, -0.16f);
    // Nothing is cut out of the disc: the notch is painted in the colour of the last tile in
    // kTiles, so the two must change together for the crescent to hold.
    c.circleFilled(notch, c.side() * 0.25f, c.col(0.28f, 0.3f, 0.62f), 32);
    for (auto [x, y] : {std::array{0.55f, 0.45f}, {0.42f, -0.62f}, {-0.6f, -0.62f}}) {
        // regular() draws around the centre of its canvas, so each star gets a small copy of the
        // canvas set around its own point.
        Canvas spot = c;
        const ArtPoint at = c.sq(x, y);
        const float r = c.side() * 0.08f;
        spot.min = {at.x - r, at.y - r};
        spot.max = {at.x + r, at.y + r};
        regular(spot, 4, r, 0, col(c, kWhite));
    }
}

// Tile colours from morning to night, and what each level holds.
struct Tile {
    Rgb colour;
    void (*picture)(const Canvas&);
};
// The position is the level: entry 0 is level 1. levelIcon() takes its upper limit from the size
// of this array, so a new entry at the end is picked up with no other change.
constexpr Tile kTiles[] = {
    {{1.0f, 0.7f, 0.25f}, sun},       {{1.0f, 0.66f, 0.3f}, bottle},  {{0.98f, 0.6f, 0.3f}, shapes},
    {{0.95f, 0.55f, 0.32f}, flag},    {{0.45f, 0.75f, 0.95f}, toyCar}, {{0.4f, 0.68f, 0.92f}, chequered},
    {{0.9f, 0.5f, 0.75f}, notes},     {{0.92f, 0.48f, 0.4f}, pan},     {{0.45f, 0.7f, 0.9f}, bathtub},
    {{0.4f, 0.72f, 0.45f}, tree},     {{0.55f, 0.5f, 0.85f}, book},    {{0.28f, 0.3f, 0.62f}, moon},
};

// The inner part of the tile, above the lip and clear of the badge.
Canvas pictureArea(const Canvas& c) {
    // Copied so that the tint and the rest carry over and the bounds alone change: a 100 by 100
    // tile gives an area from (18, 14) to (82, 84).
    Canvas in = c;
    in.min = c.at(0.18f, 0.14f);
    in.max = c.at(0.82f, 0.84f);
    return in;
}

void badge(const Canvas& c, int level) {
    const ArtPoint at = c.at(0.16f, 0.16f);
    const float r = c.side() * 0.14f;
    c.circleFilled(at, r, c.white(), 32);
    // Without a font the badge stays an empty white disc.
    if (!c.hasFont()) return;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", level);
    const float size = r * 1.3f;
    const ArtPoint extent = c.textSize(size, digits);
    c.text(size, {at.x - extent.x * 0.5f, at.y - extent.y * 0.5f}, c.col(0.25f, 0.25f, 0.3f), digits);
}
}  // namespace

const ArtTable& levelArt() {
    static const ArtTable art{{"sun", sun}, {"moon", moon}};
    return art;
}

void levelIcon(const Canvas& c, int level) {
    // Checked before the lookup, since level 0 or 13 would index outside the twelve entries.
    if (level < 1 || level > static_cast<int>(std::size(kTiles))) {
        tile(c, 1.0f, 0.62f, 0.22f);
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", level);
        // Above the middle: entries often carry a caption along their bottom.
        centredText(c, digits, c.h() * 0.46f, ArtCanvas::rgba(1, 1, 1, c.tint.a), {c.side() * 0.02f, c.side() * 0.03f},
                    0.42f);
        return;
    }
    const Tile& t = kTiles[level - 1];
    tile(c, t.colour.r, t.colour.g, t.colour.b);
    t.picture(pictureArea(c));
    badge(c, level);
}
}  // namespace SpriteArt
