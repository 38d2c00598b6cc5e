#pragma once
// A volume that, half a second after the player or the player's vehicle enters, switches one
// environment off and another on.
#include "platform/Platform.h"

class changeenv : public Component {
    BUSY_COMPONENT(changeenv)
public:
    std::string tagname;    // kept for the level designer; not read
    Ref<SceneObject> env1;  // switched off
    Ref<SceneObject> env2;  // switched on

    void onTriggerEnter(Collider& other) override;
    void st();
};
