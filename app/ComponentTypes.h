#pragma once
#include "engine/core/ComponentRegistry.h"

// Every component type the scene loader can create: the one list of the game.
const ComponentRegistry& gameComponentTypes();
