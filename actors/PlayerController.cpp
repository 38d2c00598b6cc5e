/*
 * Takes its starting position once, in start, so moves made before the first run count and later
 * ones do not.
 */
#include "actors/PlayerController.h"

void PlayerController::describe(Describe<PlayerController>& d) {
    d.field("MaxRay", &PlayerController::MaxRay, "held for the scene")
        .field("offset", &PlayerController::offset, "added to the position noted at the first run")
        .state("startP", &PlayerController::startP, "the position plus offset, noted at the first run");
}

void PlayerController::start() { startP = gameObject().position() + offset; }
