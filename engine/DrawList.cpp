/*
 * Flattens the active scene tree into a list of visuals with world poses, depth first from each
 * root, so a parent comes before its children. The optional hook can offset an object's local
 * pose, and its children inherit that offset.
 */
#include "engine/DrawList.h"

#include "platform/Run.h"

namespace {
void visit(const SceneObject& o, Vec3 parentPos, Quat parentRot, DrawList& out, const PoseHook& pose) {
    // An inactive object cuts off its whole subtree, which is neither counted nor offered to the
    // hook.
    if (!o.activeInHierarchy()) return;
    ++out.objectsVisited;
    Vec3 local = o.localPosition();
    Quat localRot = o.localRotation();
    if (pose) {
        PoseOffset off;
        if (pose(o, off)) {
            local += off.translate;
            localRot = localRot * off.rotate;
        }
    }
    const Vec3 pos = parentPos + parentRot * local;
    // Normalising at each level keeps rounding errors from growing down a deep tree.
    const Quat rot = (parentRot * localRot).normalized();
    const Visual& v = o.visual();
    if (v.shape != Visual::Shape::None) out.items.push_back({v.shape, pos, rot, v.size, v.color});
    for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), pos, rot, out, pose);
}
}  // namespace

void collectDrawList(const Run& run, DrawList& out, const PoseHook& pose) {
    out.items.clear();
    out.objectsVisited = 0;
    for (auto& root : run.roots()) visit(*root, {}, {}, out, pose);
}
