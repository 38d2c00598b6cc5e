#pragma once
#include "engine/core/ComponentRegistry.h"

// Every component type the scene loader can create: the one list of the game.
const ComponentRegistry& gameComponentTypes();

// The game's list and a run's extra types (the test components) in one registry. Throws
// DuplicateComponentType when two of them share a name.
ComponentRegistry componentTypesWith(const ComponentRegistry* extra);
