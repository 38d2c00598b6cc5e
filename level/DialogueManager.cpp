/*
 * Supplies a description with nothing in it: no field, state or operation is registered.
 */
#include "level/DialogueManager.h"

void DialogueManager::describe(Describe<DialogueManager>&) {}
