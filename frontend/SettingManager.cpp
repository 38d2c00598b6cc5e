/*
 * Registers the component with an empty description: no fields, no operations.
 */
#include "frontend/SettingManager.h"

void SettingManager::describe(Describe<SettingManager>&) {}
