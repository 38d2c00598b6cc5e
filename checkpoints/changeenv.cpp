#include "checkpoints/changeenv.h"

#include "platform/physics/Collider.h"

void changeenv::describe(Describe<changeenv>& d) {
    d.field("tagname", &changeenv::tagname).field("env1", &changeenv::env1).field("env2", &changeenv::env2).op("st", &changeenv::st);
}

void changeenv::onTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == "Player" || tag == "PlayerVehicle") Invoke("st", 0.5f);
}

void changeenv::st() {
    env1->SetActive(false);
    env2->SetActive(true);
}
