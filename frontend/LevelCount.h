#pragma once
// How many levels the play scene holds: the length of its level switch's list (the first `lvl`
// component in the scene's data), read without building the scene. The level select, the
// autoplay and the level checker all count the levels this way, so the data alone decides.
#include "platform/core/Data.h"

// -1 when the scene data holds no level switch.
int levelCountOf(const Data& playScene);
// The path the list gives for level n (from 1), or null.
const Data* levelRootName(const Data& playScene, int n);
