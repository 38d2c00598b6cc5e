#pragma once
// An image: a sprite tinted by a colour (alpha included), drawn filled from the left up to the
// fill amount (a progress bar at 0.5 shows its left half).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Sprite.h"

class Image : public Component {
    BUSY_COMPONENT(Image)
public:
    Sprite sprite;
    Color color{};

    // Always within 0…1, whatever the scene data or a caller wrote.
    float fillAmount() const;
    void setFillAmount(float amount);

private:
    float fill_ = 1;
};
