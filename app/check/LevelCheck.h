#pragma once
// The checks on one level as it starts in the play scene, beyond what loading it checks: its
// objectives against what reports them, its checkpoint chains, the triggers of its checkpoints,
// the places it sends the player, its walkers and the car to against the navigation mesh from
// its start, and the parts every level needs (a start, a player, the HUD).
#include <string>

#include "app/check/Finding.h"
#include "app/session/Game.h"

class SceneObject;

// `root` is the level's root, started in `game`'s running play scene; `file` the file it comes from.
Findings checkLevel(Game& game, SceneObject& root, const std::string& file);
