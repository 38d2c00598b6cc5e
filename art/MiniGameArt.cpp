// The mini-games' pictures, in their own colours (the image's colour tints them as usual):
//   quiz        "paint" (a blob of paint: the image's colour is the colour asked about)
//   kitchen     "frypan", "milk", "cereal", "feeder"
//   toy shop    "toy_car", "toy_plane", "toy_crane", "toy_train", "shop"
//   bath        "shampoo", "soap", "towel"
//   dance game  "dance_left", "dance_up", "dance_down", "dance_right" (drawn lit, with a gold
//               rim, when the image is opaque)
#include <cmath>
#include <initializer_list>
#include <vector>

#include "art/SpriteCanvas.h"

namespace SpriteArt {
namespace {
// The hub is drawn second, at 0.45 of the tyre's radius: 0.22 gives a hub of 0.099.
void wheel(const Canvas& c, float x, float y, float r) {
    disc(c, x, y, r, {0.15f, 0.15f, 0.18f});
    disc(c, x, y, r * 0.45f, {0.75f, 0.75f, 0.8f});
}

constexpr Rgb kWhite{1, 1, 1}, kDark{0.2f, 0.2f, 0.24f}, kGlass{0.7f, 0.88f, 1};

void paint(const Canvas& c) {
    disc(c, 0, 0.05f, 0.62f, kWhite);
    const float drops[][3] = {{-0.72f, -0.5f, 0.14f}, {0.7f, -0.42f, 0.11f}, {0.78f, 0.45f, 0.15f}, {-0.68f, 0.62f, 0.1f}, {0.05f, -0.82f, 0.09f}};
    for (auto& d : drops) disc(c, d[0], d[1], d[2], kWhite);
    // The shine stays white whatever the paint's colour.
    c.circleFilled(c.sq(-0.22f, -0.2f), c.side() * 0.09f, ArtCanvas::rgba(1, 1, 1, 0.45f * c.tint.a), 20);
}

void frypan(const Canvas& c) {
    // The handle goes first so that the pan covers its inner end; the pan, its floor, the egg
    // white and the yolk then stack in that order.
    line(c, 0.25f, 0.25f, 0.92f, 0.86f, 0.2f, {0.5f, 0.3f, 0.16f});
    disc(c, -0.15f, -0.12f, 0.7f, {0.22f, 0.22f, 0.26f});
    disc(c, -0.15f, -0.12f, 0.58f, {0.34f, 0.34f, 0.38f});
    ellipse(c, c.sq(-0.18f, -0.1f), c.side() * 0.22f, c.side() * 0.18f, col(c, kWhite));
    disc(c, -0.12f, -0.14f, 0.16f, {1, 0.78f, 0.1f});
}

void milk(const Canvas& c) {
    poly(c, {{-0.45f, -0.35f}, {0, -0.78f}, {0.45f, -0.35f}}, {0.55f, 0.75f, 0.95f});
    box(c, -0.14f, -0.92f, 0.14f, -0.7f, {0.55f, 0.75f, 0.95f});
    box(c, -0.45f, -0.36f, 0.45f, 0.92f, {0.97f, 0.97f, 1}, 0.06f);
    box(c, -0.45f, 0.08f, 0.45f, 0.48f, {0.28f, 0.52f, 0.9f});
    disc(c, 0, 0.28f, 0.12f, kWhite);
}

void cereal(const Canvas& c) {
    const Rgb bits[] = {{1, 0.72f, 0.2f}, {0.95f, 0.55f, 0.15f}, {1, 0.85f, 0.35f}};
    for (int i = 0; i < 9; ++i) {
        // Nine pieces from -0.62 to 0.62 at two alternating heights, with the three colours
        // repeating; the bowl drawn later hides their lower parts.
        float x = -0.62f + 0.155f * static_cast<float>(i);
        disc(c, x, i % 2 ? -0.02f : -0.12f, 0.16f, bits[i % 3]);
    }
    line(c, 0.25f, -0.1f, 0.75f, -0.78f, 0.1f, {0.8f, 0.8f, 0.85f});
    std::vector<ArtPoint> bowl;
    // Both ends count, hence <= and 21 points: the sine is positive between 0 and pi and y grows
    // downwards, so the curve goes from (0.9, 0.05) through (0, 0.8) to (-0.9, 0.05). The closing
    // edge is the flat top.
    for (int i = 0; i <= 20; ++i) {
        float a = kPi * static_cast<float>(i) / 20;
        bowl.push_back(c.sq(0.9f * std::cos(a), 0.05f + 0.75f * std::sin(a)));
    }
    c.convexPolyFilled(bowl, col(c, {0.95f, 0.42f, 0.38f}));
    box(c, -0.92f, -0.02f, 0.92f, 0.12f, {0.98f, 0.6f, 0.55f}, 0.06f);
}

void feeder(const Canvas& c) {
    ellipse(c, c.sq(0, -0.62f), c.side() * 0.09f, c.side() * 0.13f, col(c, {1, 0.72f, 0.4f}));
    box(c, -0.34f, -0.5f, 0.34f, -0.26f, {0.95f, 0.5f, 0.68f}, 0.08f);
    box(c, -0.3f, -0.28f, 0.3f, 0.92f, kGlass, 0.12f);
    // Milk fills the bottle from 0.15 down, with the glass's own sides and corner radius so that
    // the outlines match.
    box(c, -0.3f, 0.15f, 0.3f, 0.92f, kWhite, 0.12f);
    for (float y : {-0.1f, 0.2f, 0.5f}) line(c, 0.1f, y, 0.3f, y, 0.05f, {0.5f, 0.65f, 0.85f});
}

// Also drawn on a level select tile through the "toy_car" entry, so a change here shows there too.
void toyCar(const Canvas& c) {
    const Rgb red{0.92f, 0.22f, 0.22f};
    poly(c, {{-0.5f, -0.05f}, {-0.32f, -0.5f}, {0.3f, -0.5f}, {0.52f, -0.05f}}, red);
    poly(c, {{-0.38f, -0.1f}, {-0.25f, -0.42f}, {-0.04f, -0.42f}, {-0.04f, -0.1f}}, kGlass);
    poly(c, {{0.04f, -0.1f}, {0.04f, -0.42f}, {0.24f, -0.42f}, {0.4f, -0.1f}}, kGlass);
    box(c, -0.9f, -0.08f, 0.9f, 0.42f, red, 0.12f);
    disc(c, 0.8f, 0.05f, 0.07f, {1, 0.9f, 0.4f});
    wheel(c, -0.5f, 0.45f, 0.22f);
    wheel(c, 0.5f, 0.45f, 0.22f);
}

void toyPlane(const Canvas& c) {
    const Rgb blue{0.25f, 0.5f, 0.95f}, wing{0.2f, 0.4f, 0.85f};
    // The wings are mirror images, y = -0.8 against 0.8, and go first so that the body covers
    // their roots.
    poly(c, {{-0.05f, 0}, {0.25f, 0}, {-0.12f, -0.8f}, {-0.32f, -0.8f}}, wing);
    poly(c, {{-0.05f, 0}, {0.25f, 0}, {-0.12f, 0.8f}, {-0.32f, 0.8f}}, wing);
    poly(c, {{-0.92f, 0}, {-0.65f, 0}, {-0.8f, -0.45f}, {-0.92f, -0.45f}}, wing);
    ellipse(c, c.centre(), c.side() * 0.46f, c.side() * 0.12f, col(c, blue));
    for (float x : {-0.3f, -0.1f, 0.1f, 0.3f}) disc(c, x, -0.02f, 0.05f, kWhite);
    disc(c, 0.72f, -0.02f, 0.08f, kGlass);
}

void toyCrane(const Canvas& c) {
    const Rgb yellow{1, 0.78f, 0.12f};
    // The cable below starts at the boom's tip, (0.45, -0.82), and the hook block is centred under
    // it, so moving one means moving all three.
    line(c, -0.3f, 0.05f, 0.45f, -0.82f, 0.14f, {0.95f, 0.62f, 0.1f});
    line(c, 0.45f, -0.82f, 0.45f, -0.32f, 0.04f, kDark);
    box(c, 0.36f, -0.34f, 0.54f, -0.24f, kDark);
    box(c, -0.9f, 0.05f, 0.4f, 0.5f, yellow, 0.08f);
    box(c, 0.38f, -0.2f, 0.9f, 0.5f, yellow, 0.1f);
    box(c, 0.5f, -0.1f, 0.8f, 0.15f, kGlass, 0.05f);
    for (float x : {-0.6f, -0.1f, 0.62f}) wheel(c, x, 0.55f, 0.19f);
}

void toyTrain(const Canvas& c) {
    const Rgb green{0.22f, 0.7f, 0.38f}, red{0.9f, 0.25f, 0.25f};
    for (auto& puff : {ArtPoint{-0.5f, -0.82f}, ArtPoint{-0.25f, -0.92f}}) disc(c, puff.x, puff.y, 0.13f, {0.85f, 0.85f, 0.9f});
    box(c, -0.62f, -0.62f, -0.4f, -0.1f, kDark);
    box(c, -0.85f, -0.15f, 0.3f, 0.4f, green, 0.08f);
    box(c, 0.25f, -0.5f, 0.88f, 0.4f, green, 0.06f);
    box(c, 0.2f, -0.6f, 0.92f, -0.46f, red, 0.04f);
    box(c, 0.42f, -0.36f, 0.72f, -0.08f, kGlass, 0.04f);
    for (float x : {-0.6f, -0.15f, 0.55f}) wheel(c, x, 0.5f, 0.2f);
}

void shopBag(const Canvas& c) {
    // From pi to 2 pi is the upper half of the circle, as y grows downwards; the ends of the
    // handle meet the bag's top edge at y = -0.28.
    c.pathArcTo(c.sq(0, -0.28f), c.side() * 0.2f, kPi, 2 * kPi, 16);
    c.pathStroke(col(c, {0.55f, 0.3f, 0.1f}), c.side() * 0.06f);
    poly(c, {{-0.62f, -0.28f}, {0.62f, -0.28f}, {0.75f, 0.88f}, {-0.75f, 0.88f}}, {1, 0.6f, 0.22f});
    box(c, -0.62f, -0.28f, 0.62f, -0.14f, {0.95f, 0.48f, 0.15f});
}

void shampoo(const Canvas& c) {
    box(c, -0.1f, -0.9f, 0.28f, -0.8f, {0.95f, 0.95f, 0.98f});
    box(c, -0.18f, -0.84f, 0.18f, -0.38f, {0.95f, 0.95f, 0.98f}, 0.06f);
    box(c, -0.42f, -0.4f, 0.42f, 0.92f, {0.62f, 0.35f, 0.88f}, 0.22f);
    box(c, -0.28f, -0.02f, 0.28f, 0.55f, kWhite, 0.06f);
    disc(c, 0, 0.26f, 0.12f, {0.62f, 0.35f, 0.88f});
}

void soap(const Canvas& c) {
    for (auto& b : {ArtPoint{-0.35f, -0.55f}, ArtPoint{0.1f, -0.72f}, ArtPoint{0.45f, -0.45f}})
        c.circle(c.sq(b.x, b.y), c.side() * 0.1f, col(c, {0.55f, 0.8f, 1}), 20, c.side() * 0.03f);
    box(c, -0.8f, -0.12f, 0.8f, 0.6f, {0.92f, 0.45f, 0.62f}, 0.25f);
    // Shorter and narrower than the darker box under it, whose uncovered rim reads as the bar's
    // thickness.
    box(c, -0.7f, -0.12f, 0.7f, 0.3f, {1, 0.62f, 0.76f}, 0.2f);
}

void towel(const Canvas& c) {
    const Rgb teal{0.2f, 0.72f, 0.74f};
    box(c, -0.82f, -0.55f, 0.82f, 0.62f, teal, 0.1f);
    box(c, -0.82f, -0.55f, 0.82f, -0.3f, {0.3f, 0.82f, 0.84f}, 0.1f);
    for (float y : {0.2f, 0.38f}) box(c, -0.82f, y, 0.82f, y + 0.08f, kWhite);
}

// An arrow tile, its arrow turned by `turn` quarter turns from pointing up.
void danceArrow(const Canvas& c, int turn, Rgb tileColour) {
    // Any alpha above 0.9 counts as opaque, so 0.95 is lit and 0.9 is not.
    const bool lit = c.tint.a > 0.9f;
    if (lit) c.rectFilled(c.min, c.max, col(c, {1, 0.85f, 0.25f}), c.rounding());
    // Room for the gold rim: on a square tile 100 wide the inner one runs from 6 to 94. Unlit, the
    // tile fills the canvas.
    const float inset = lit ? c.side() * 0.06f : 0;
    Canvas inner = c;
    inner.min = {c.min.x + inset, c.min.y + inset};
    inner.max = {c.max.x - inset, c.max.y - inset};
    tile(inner, tileColour.r, tileColour.g, tileColour.b);
    auto at = [&](float x, float y) {
        // One turn maps (x, y) to (-y, x), a clockwise quarter on screen: the tip (0, -0.65) goes
        // to (0.65, 0) and points right; three turns point left.
        for (int i = 0; i < turn; ++i) {
            float t = x;
            x = -y;
            y = t;
        }
        // The lift of 0.04 comes after the turning, so each arrow moves up, away from the tile's
        // lip. Measured on c and not on inner, the arrow keeps its size when lit.
        return c.sq(x * 0.8f, y * 0.8f - 0.04f);
    };
    const ArtColour white = col(c, kWhite);
    ArtPoint head[3] = {at(0, -0.65f), at(0.55f, -0.05f), at(-0.55f, -0.05f)};
    c.triangleFilled(head[0], head[1], head[2], white);
    c.convexPolyFilled({at(-0.2f, -0.1f), at(0.2f, -0.1f), at(0.2f, 0.6f), at(-0.2f, 0.6f)}, white);
}
}  // namespace

const ArtTable& miniGameArt() {
    // Built on the first call. The lambdas fix the arrow's turn and colour, so that each entry
    // takes a canvas alone. The level tiles look up "toy_car" and "frypan" by these keys.
    static const ArtTable art{
        {"paint", paint},
        {"frypan", frypan},
        {"milk", milk},
        {"cereal", cereal},
        {"feeder", feeder},
        {"toy_car", toyCar},
        {"toy_plane", toyPlane},
        {"toy_crane", toyCrane},
        {"toy_train", toyTrain},
        {"shop", shopBag},
        {"shampoo", shampoo},
        {"soap", soap},
        {"towel", towel},
        {"dance_left", [](const Canvas& c) { danceArrow(c, 3, {1, 0.42f, 0.65f}); }},
        {"dance_up", [](const Canvas& c) { danceArrow(c, 0, {0.3f, 0.62f, 1}); }},
        {"dance_down", [](const Canvas& c) { danceArrow(c, 2, {0.35f, 0.8f, 0.42f}); }},
        {"dance_right", [](const Canvas& c) { danceArrow(c, 1, {1, 0.65f, 0.2f}); }},
    };
    return art;
}
}  // namespace SpriteArt
