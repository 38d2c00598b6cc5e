#pragma once
// Something that goes away when a physics body runs into it: on a collision it switches its
// own object off.
#include "platform/Platform.h"

class Hide : public Component {
    BUSY_COMPONENT(Hide)
public:
    void onCollisionEnter(Collider& other) override;
    // Shows or hides this component's own object.
    void setActive(bool on);
};
