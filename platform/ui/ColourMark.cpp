/*
 * Registers the pattern as a scene-data field with its help text.
 */
#include "platform/ui/ColourMark.h"

void ColourMark::describe(Describe<ColourMark>& d) {
    d.field("pattern", &ColourMark::pattern, "the pattern of the picture's colour: Stripes, Dots, Checks, Diagonals, Rings or Cross");
}
