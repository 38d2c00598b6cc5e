#pragma once
// A text label.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"

class Text : public Component {
    BUSY_COMPONENT(Text)
public:
    std::string text;
    Color color{};
    float fontSize = 36;  // in reference-layout units
};
