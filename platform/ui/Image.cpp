/*
 * Describes the image's scene fields and keeps the fill amount a usable share.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace {
// NaN is tested first because std::clamp would pass it through.
float clampFill(float f) { return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }
}  // namespace

void Image::describe(Describe<Image>& d) {
    d.field("sprite", &Image::sprite, "the picture; unset draws a plain rectangle of the colour")
        .field("color", &Image::color, "tint, alpha included")
        .field("fillAmount", &Image::fill_, "share drawn from the left, kept within 0 to 1 (a progress bar)");
}

// Clamped on reading too, since scene data fills fill_ directly.
float Image::fillAmount() const { return clampFill(fill_); }
void Image::setFillAmount(float amount) { fill_ = clampFill(amount); }
