#include "checkpoints/CheckpointChain.h"

bool HasNextLink(const SceneObject& link) { return link.parent() && link.parent()->childCount() >= 2; }

void AdvanceChain(SceneObject& link) {
    if (!HasNextLink(link)) return;
    // Index 1, not the next sibling: until the removal takes effect the current link still
    // holds index 0, so a second advance in the same frame wakes the same next link.
    link.parent()->child(1)->SetActive(true);
    Remove(&link);
}
