#pragma once
// Hides the checkpoint that is active now, on a call from the scene.
#include "platform/Platform.h"

class Forfunctioncalling : public Component {
    BUSY_COMPONENT(Forfunctioncalling)
public:
    void setActivechek();

private:
    Ref<SceneObject> chek;  // the checkpoint it hid last; empty when there was none
};
