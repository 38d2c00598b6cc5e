#include "actors/PlayerController.h"

void PlayerController::describe(Describe<PlayerController>& d) {
    d.field("MaxRay", &PlayerController::MaxRay).field("offset", &PlayerController::offset).field("startP", &PlayerController::startP);
}

void PlayerController::start() { startP = gameObject().position() + offset; }
