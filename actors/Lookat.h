#pragma once
// Removes its object `destroytime` seconds (of scaled time) after its first run, through the
// delayed call of its operation "dest".
#include "platform/Platform.h"

class Lookat : public Component {
    BUSY_COMPONENT(Lookat)
public:
    Ref<SceneObject> head;  // held for the scene
    int destroytime = 0;

    void start() override;
    void dest();
};
