/*
 * Filters entering colliders by tag and swaps the two environments through a delayed call by name.
 */
#include "checkpoints/changeenv.h"

#include "platform/physics/Collider.h"

void changeenv::describe(Describe<changeenv>& d) {
    d.field("tagname", &changeenv::tagname, "kept for the level designer; nothing reads it")
        .field("env1", &changeenv::env1, "the environment switched off")
        .field("env2", &changeenv::env2, "the environment switched on")
        .op("st", &changeenv::st, "switches env1 off and env2 on");
}

void changeenv::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    // Each matching entry schedules its own call; a repeated one just sets the same two flags
    // again.
    if (tag == "Player" || tag == "PlayerVehicle") Invoke("st", 0.5f);
}

void changeenv::st() {
    env1->SetActive(false);
    env2->SetActive(true);
}
