#include "platform/ui/Text.h"

void Text::describe(Describe<Text>& d) {
    d.field("text", &Text::text).field("color", &Text::color).field("fontSize", &Text::fontSize);
}
