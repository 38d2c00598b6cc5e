#include "engine/render/RenderPlan.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/PrimitiveMesh.h"

namespace {
// Round outlines of at least these radii on screen, in pixels, take the finest and the middle
// level: below them the coarser one stays within about a pixel of the true outline.
constexpr float kFineFrom = 32;
constexpr float kMiddleFrom = 12;
constexpr float kNarrowestCaster = 0.5f;  // texels of the shadow map: the radius of the smallest shape that casts
constexpr float kSmallestCasterOnScreen = 3;  // pixels of the view: a smaller shape's shadow would be a speck
// A box this thin for its width, lying within about 25 degrees of level, lies flat.
constexpr float kFlatThinness = 0.2f;
constexpr float kFlatTilt = 0.9f;
// Cells of the occlusion pictures: about ten pixels of the window each, a few texels of the map.
constexpr int kViewColumns = 128, kViewRows = 72;
constexpr int kLightCells = 128;

// The six planes of a clip matrix's volume, facing in, normalised.
class Frustum {
public:
    explicit Frustum(const glm::mat4& clip) {
        const glm::vec4 w = glm::row(clip, 3);
        for (int axis = 0; axis < 3; ++axis) {
            const glm::vec4 r = glm::row(clip, axis);
            planes_[2 * axis] = w + r;
            planes_[2 * axis + 1] = w - r;
        }
        for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
    }
    bool sees(glm::vec3 centre, float radius) const {
        for (const glm::vec4& p : planes_)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    }

private:
    glm::vec4 planes_[6];
};

glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }

// Pixels that `metres` across cover in a view at `distance` from its eye (at the eye, no end).
float pixelsOf(const RenderPlan::View& view, float metres, float distance) {
    const float atOneMetre = metres * view.pixelsPerMetre;
    if (view.orthographic) return atOneMetre;
    return distance > 1e-3f ? atOneMetre / distance : std::numeric_limits<float>::max();
}
}  // namespace

size_t RenderPlan::meshOf(Visual::Shape kind, int detail) {
    const bool round = kind == Visual::Shape::Sphere || kind == Visual::Shape::Capsule || kind == Visual::Shape::Cylinder;
    return static_cast<size_t>(kind) * kMeshDetails + static_cast<size_t>(round ? std::clamp(detail, 0, kMeshDetails - 1) : 0);
}

int RenderPlan::detailFor(float radiusPixels) {
    if (radiusPixels >= kFineFrom) return 0;
    return radiusPixels >= kMiddleFrom ? 1 : 2;
}

void RenderPlan::prepare(const DrawList& list) {
    shapes_.clear();
    for (const DrawItem& it : list.items) {
        if (it.color.a <= 0.0f) continue;
        const glm::vec3 size = glm::abs(toGlm(it.size));
        glm::vec3 scale = size;
        float extend = 0;
        float round = 0;
        float bound = 0.5f * glm::length(size);
        switch (it.shape) {
            case Visual::Shape::Capsule: {
                const float d = std::max(std::min({size.x, size.z, size.y}), 1e-4f);
                scale.y = d;
                extend = (size.y - d) / (2 * d);
                round = 0.5f * std::max(size.x, size.z);
                break;
            }
            case Visual::Shape::Sphere: round = 0.5f * std::max({size.x, size.y, size.z}); break;
            case Visual::Shape::Cylinder: round = 0.5f * std::max(size.x, size.z); break;
            case Visual::Shape::Plane:
                scale.y = 1;
                bound = 0.5f * glm::length(glm::vec2(size.x, size.z));
                break;
            default: break;
        }
        const glm::mat4 turn = glm::mat4_cast(glm::quat(it.rotation.w, it.rotation.x, it.rotation.y, it.rotation.z));
        const glm::mat4 m = glm::translate(glm::mat4(1.0f), toGlm(it.position)) * turn * glm::scale(glm::mat4(1.0f), scale);
        Shape s{};
        s.up = glm::vec3(turn[1]);
        const bool thin = it.shape == Visual::Shape::Plane ||
                          (it.shape == Visual::Shape::Box && size.y <= kFlatThinness * std::min(size.x, size.z));
        s.flat = thin && std::abs(s.up.y) >= kFlatTilt;
        s.halfThickness = it.shape == Visual::Shape::Box ? 0.5f * size.y : 0;
        std::memcpy(s.instance.model, glm::value_ptr(m), sizeof s.instance.model);
        s.instance.color[0] = it.color.r;
        s.instance.color[1] = it.color.g;
        s.instance.color[2] = it.color.b;
        s.instance.color[3] = it.color.a;
        s.instance.extend = extend;
        s.instance.texture = static_cast<float>(it.texture.index());
        s.centre = toGlm(it.position);
        s.bound = bound;
        s.round = round;
        s.kind = it.shape;
        s.seeThrough = it.color.a < 1.0f;
        s.castsShadow = it.castsShadow;
        shapes_.push_back(s);
    }
}

void RenderPlan::clearPasses() {
    instances_.clear();
    shadow_.clear();
    opaque_.clear();
    seeThrough_.clear();
}

void RenderPlan::planShadow(const View& light, const View& viewer) {
    const Frustum box(light.clip);
    candidates_.clear();
    for (uint32_t i = 0; i < shapes_.size(); ++i) {
        const Shape& s = shapes_[i];
        if (s.seeThrough || !s.castsShadow || s.bound * light.pixelsPerMetre < kNarrowestCaster || !box.sees(s.centre, s.bound))
            continue;
        if (pixelsOf(viewer, s.bound, glm::length(s.centre - viewer.eye)) < kSmallestCasterOnScreen) continue;
        candidates_.push_back(i);
    }
    dropHidden(light, kLightCells, kLightCells, true);
    picks_.clear();
    for (uint32_t i : candidates_)
        picks_.push_back({meshOf(shapes_[i].kind, detailFor(shapes_[i].round * light.pixelsPerMetre)), false, false, 0, i});
    emit(picks_, shadow_, true);
}

void RenderPlan::planView(const View& view) {
    const Frustum frustum(view.clip);
    candidates_.clear();
    for (uint32_t i = 0; i < shapes_.size(); ++i)
        if (frustum.sees(shapes_[i].centre, shapes_[i].bound)) candidates_.push_back(i);
    dropHidden(view, kViewColumns, kViewRows, false);
    picks_.clear();
    seeThroughPicks_.clear();
    for (uint32_t i : candidates_) {
        const Shape& s = shapes_[i];
        const float centre = glm::length(s.centre - view.eye);
        const float nearest = centre - s.bound;
        const size_t mesh = meshOf(s.kind, detailFor(pixelsOf(view, s.round, nearest)));
        const bool textured = s.instance.texture >= 0;
        if (s.seeThrough) {
            seeThroughPicks_.push_back({mesh, textured, false, -centre, i});
        } else if (s.flat) {
            // What lies flat (ground, roads, floors, rugs) is under what stands on it, and a wide
            // one's bound would put it first: it goes last, the top layer first.
            const float surface = std::abs(glm::dot(view.eye - s.centre, s.up)) - s.halfThickness;
            picks_.push_back({mesh, textured, true, surface, i});
        } else {
            picks_.push_back({mesh, textured, false, nearest, i});
        }
    }
    emit(picks_, opaque_, true);
    emit(seeThroughPicks_, seeThrough_, false);
}

// The candidates are all drawn, so their solid boxes hide what lies behind them. In a view from
// the ground what lies flat hides only what is under it, and would cost the most cells: it hides
// nothing there (`flatHides` false); from the sun a flat roof is the best occluder of all.
void RenderPlan::dropHidden(const View& view, int columns, int rows, bool flatHides) {
    if (!cullHidden_) return;
    occlusion_.begin(view.clip, columns, rows);
    bool any = false;
    for (uint32_t i : candidates_) {
        const Shape& s = shapes_[i];
        if (s.kind != Visual::Shape::Box || s.seeThrough || (s.flat && !flatHides)) continue;
        occlusion_.addBox(glm::make_mat4(s.instance.model));
        any = true;
    }
    if (!any) return;
    std::erase_if(candidates_, [this](uint32_t i) { return occlusion_.hides(shapes_[i].centre, shapes_[i].bound); });
}

// Sorts the picks (by texturing and mesh first when `grouped`, then the flat ones after the rest,
// then by order) and appends their instances, one run for each stretch of the same mesh and
// texturing.
void RenderPlan::emit(std::vector<Pick>& picks, std::vector<Run>& runs, bool grouped) {
    std::sort(picks.begin(), picks.end(), [grouped](const Pick& a, const Pick& b) {
        if (grouped && a.textured != b.textured) return b.textured;
        if (grouped && a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.flat != b.flat) return b.flat;
        if (a.order != b.order) return a.order < b.order;
        return a.shape < b.shape;
    });
    for (const Pick& p : picks) {
        if (runs.empty() || runs.back().mesh != p.mesh || runs.back().textured != p.textured)
            runs.push_back({p.mesh, instances_.size(), 0, p.textured});
        ++runs.back().count;
        instances_.push_back(shapes_[p.shape].instance);
    }
}
