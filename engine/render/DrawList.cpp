/*
 * Flattens the scene tree into a list of items to draw. collectDrawList starts visit at each root,
 * and visit recurses with the parent's world position and rotation, so one composition step places
 * an object. A pose hook's offset joins the local placement before that step, so children follow a
 * posed parent. Playing bursts are added as small spheres around their object's posed position,
 * spread along world axes.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/run/Run.h"
#include "platform/view/ParticleEffect.h"

namespace {
// A burst: particles on a spiral over the upper part of a sphere fly out from the object,
// fall a little, shrink and fade.
void addBurst(const ParticleEffect& p, Vec3 origin, DrawList& out) {
    const float t = p.elapsed();
    // The floor on the duration avoids a division by zero. At 0.5 s of a 2 s burst life is 0.25,
    // so size is scaled by 0.85 and alpha by 0.75.
    const float life = std::clamp(t / std::max(p.duration, 1e-3f), 0.0f, 1.0f);
    const int n = std::clamp(p.count, 0, 512);
    // The golden angle, about 2.4 radians: successive particles turn by it and so don't line up in
    // columns.
    constexpr float kGolden = std::numbers::pi_v<float> * (3.0f - 2.23606798f);
    for (int i = 0; i < n; ++i) {
        const float up = 1.0f - 1.4f * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);  // 1 … -0.4
        const float ring = std::sqrt(std::max(0.0f, 1.0f - up * up));
        const float a = kGolden * static_cast<float>(i);
        const Vec3 dir{ring * std::cos(a), up, ring * std::sin(a)};
        const Vec3 at = origin + dir * (p.speed * t) + Vec3{0, -1.2f * t * t, 0};
        const float size = p.size * (1.0f - 0.6f * life);
        Color c = p.color;
        c.a *= 1.0f - life;
        out.items.push_back({Visual::Shape::Sphere, at, {}, {size, size, size}, c});
    }
}


void visit(const SceneObject& o, Vec3 parentPos, Quat parentRot, DrawList& out, const PoseHook& pose) {
    // Returning here skips the whole subtree, not just this object.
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
    // Normalising at each level keeps rounding errors from growing down a deep chain.
    const Quat rot = (parentRot * localRot).normalized();
    const Visual& v = o.visual();
    if (v.shape != Visual::Shape::None) out.items.push_back({v.shape, pos, rot, v.size, v.color, v.material.mainTexture(), v.castsShadow});
    for (auto& c : o.components())
        if (&c->typeInfo() == &typeInfoOf<ParticleEffect>()) {
            auto& burst = static_cast<const ParticleEffect&>(*c);
            if (burst.playing()) addBurst(burst, pos, out);
        }
    // Children get position and rotation only; the shape's size is not passed down.
    for (size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i), pos, rot, out, pose);
}
}  // namespace

void collectDrawList(const Run& run, DrawList& out, const PoseHook& pose) {
    out.items.clear();
    out.objectsVisited = 0;
    for (auto& root : run.scene().all()) visit(*root, {}, {}, out, pose);
}
