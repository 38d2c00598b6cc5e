#pragma once
// An arrow that points at the active checkpoint (the active object tagged "CP"): every frame
// its forward turns at it, the world's up as up. With no active checkpoint it keeps its last
// rotation.
#include "platform/Platform.h"

class ArrowPointer : public Component {
    BUSY_COMPONENT(ArrowPointer)
public:
    void update() override;
};
