/*
 * Gives the component an empty description, so it registers no fields or operations.
 */
#include "level/CutSceneManager.h"

void CutSceneManager::describe(Describe<CutSceneManager>&) {}
