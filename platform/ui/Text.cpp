/*
 * Lists the label's fields for scene data; the label has no behaviour here.
 */
#include "platform/ui/Text.h"

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text, "what the label shows")
        .field("color", &Text::color, "colour of the letters")
        .field("fontSize", &Text::fontSize, "letter height in reference-layout units");
}
