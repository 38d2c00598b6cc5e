#include "actors/CutSceneManager.h"

void CutSceneManager::describe(Describe<CutSceneManager>&) {}
