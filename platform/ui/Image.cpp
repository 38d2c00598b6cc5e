#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace {
float clampFill(float f) { return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }
}  // namespace

void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite).field("color", &Image::color).field("fillAmount", &Image::fill_);
}

float Image::fillAmount() const { return clampFill(fill_); }
void Image::setFillAmount(float amount) { fill_ = clampFill(amount); }
