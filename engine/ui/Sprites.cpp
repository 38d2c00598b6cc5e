/*
 * Draws by name through the art catalogue, with a plain panel in place of a name it does not know.
 */
#include "engine/ui/Sprites.h"

#include <cstdio>
#include <set>

bool Sprites::draw(ImDrawList* dl, const std::string& name, ImVec2 min, ImVec2 max, ImVec4 tint, ImFont* font, bool greyed) const {
    const ArtCanvas c(dl, {min.x, min.y}, {max.x, max.y}, {tint.x, tint.y, tint.z, tint.w}, font, greyed);
    if (art_.drawSprite(c, name)) return true;
    // Shared by all instances, so a name missing in every frame prints one line.
    static std::set<std::string> reported;
    if (reported.insert(name).second) std::fprintf(stderr, "busyday: no sprite named \"%s\"; drawing a plain panel\n", name.c_str());
    c.rectFilled(c.min, c.max, c.white(), c.rounding() * 0.6f);
    return false;
}
