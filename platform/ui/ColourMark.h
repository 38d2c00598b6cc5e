#pragma once
// A pattern that goes with a colour, for a player who cannot tell the colours apart: where a
// colour is the answer (the quiz's board shape and its colour buttons), the object's picture
// carries the pattern of its colour in the middle while the colour marks setting is on.
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

enum class MarkPattern { Stripes, Dots, Checks, Diagonals, Rings, Cross };
BUSY_ENUM(MarkPattern, "Stripes", "Dots", "Checks", "Diagonals", "Rings", "Cross");

class ColourMark : public Component {
    BUSY_COMPONENT(ColourMark)
public:
    MarkPattern pattern = MarkPattern::Stripes;
};
