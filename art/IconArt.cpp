/*
 * Stacks three sprites, each tinted by the colour given to within(); the heart goes last to
 * overlap the house.
 */
#include "art/IconArt.h"

#include "art/SpriteArt.h"

void IconArt::draw(const ArtCanvas& c) {
    SpriteArt::draw(c.within(c.at(0.02f, 0.02f), c.at(0.98f, 0.98f), {1.0f, 0.62f, 0.22f, 1}), "round");
    SpriteArt::draw(c.within(c.at(0.18f, 0.14f), c.at(0.82f, 0.78f), {1, 1, 1, 1}), "home");
    SpriteArt::draw(c.within(c.at(0.56f, 0.56f), c.at(0.86f, 0.86f), {0.93f, 0.25f, 0.42f, 1}), "heart");
}
