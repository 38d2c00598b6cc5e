#pragma once
// A text label.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflect.h"

class Text : public Component {
    BUSY_COMPONENT(Text)
public:
    std::string text;
    Color color{};
    float fontSize = 36;  // in reference-layout units
};
