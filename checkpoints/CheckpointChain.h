#pragma once
// A checkpoint chain is the ordered children of one parent; the current link is child 0.
#include "platform/Platform.h"

// The link's parent has a child at index 1 to advance to.
bool HasNextLink(const SceneObject& link);
// Activates the parent's child at index 1 and removes `link` with its children (at the end of
// the frame). Without a next link it does nothing: the last link stays.
void AdvanceChain(SceneObject& link);
