#pragma once
#include "engine/ComponentRegistry.h"

// Every component type the scene loader can create: the one list of the game.
const ComponentRegistry& gameComponentTypes();
