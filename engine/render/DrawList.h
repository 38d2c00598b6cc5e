#pragma once
// What one frame draws of the scene: every shown object with a shape, at its world placement
// and with its material's texture, and the particles of the bursts that play.
// Collecting walks the scene once, carrying world placements down the tree (no per-object
// parent-chain walks), and lets a pose hook move parts for the draw only: the scene's own
// transforms, which game code and physics use, are never touched.
#include <functional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

class Run;

struct DrawItem {
    Visual::Shape shape = Visual::Shape::None;
    Vec3 position;
    Quat rotation;
    Vec3 size{1, 1, 1};
    Color color;
    Texture texture;  // the main texture of the shape's material as this frame finds it
    bool castsShadow = true;
};

// Offsets one object's local placement for drawing (applied after its own): translation in
// the parent's frame, then a rotation about the object's own origin.
struct PoseOffset {
    Vec3 translate{};
    Quat rotate{};
};
using PoseHook = std::function<bool(const SceneObject&, PoseOffset&)>;

struct DrawList {
    std::vector<DrawItem> items;
    size_t objectsVisited = 0;  // shown objects walked, with or without a shape
};

// Replaces `out` with the draw list of the run's scene (the run current: bursts read its clock).
void collectDrawList(const Run& run, DrawList& out, const PoseHook& pose = {});
