#include "actors/DialogueManager.h"

void DialogueManager::describe(Describe<DialogueManager>&) {}
