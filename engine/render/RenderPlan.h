#pragma once
// The CPU half of drawing a frame, without OpenGL: the draw list's shapes as instances in the
// layout the shaders read, and for each pass the ones it needs, in runs by mesh (a shape kind at
// a level of detail) and, in the view's passes, by whether the shape is textured (the plain
// shapes, most of them, take a shader that samples no texture). Bounds are spheres about each
// shape's centre.
//   shadow       casters inside the light's box, at the detail its texels can show; none
//                narrower than a texel or a few pixels of the view (their shadow would be a
//                smudge or a speck), none that casts no shadow, none that the sun sees only
//                through other casters (all it would shade, they shade already)
//   opaque       shapes inside the view, round ones as fine as their size on screen needs;
//                nearest first within a run, so the depth test spares the pixels behind; what
//                lies flat (planes, thin level boxes) after the rest, the top layer first
//   see-through  shapes inside the view, farthest first
// In both views, what lies wholly behind the pass's big upright boxes (walls, a roof) is left
// out: an OcclusionBuffer of them, which never hides what a pixel would show.
// The vectors keep their storage from frame to frame: a frame allocates nothing once warm.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/OcclusionBuffer.h"

class RenderPlan {
public:
    struct Instance {
        float model[16];
        float color[4];
        float extend;   // capsules: how far the caps move apart, in diameters
        float texture;  // layer of the texture array, -1 for a plain colour
        float pad[2];
    };
    struct Run {
        size_t mesh;  // meshOf(kind, detail)
        size_t first, count;
        bool textured;
    };
    // How a pass sees: its clip matrix, and the pixels one metre covers, at a metre from the
    // eye for a perspective view, anywhere for an orthographic one.
    struct View {
        glm::mat4 clip{1.0f};
        glm::vec3 eye{0.0f};
        float pixelsPerMetre = 1;
        bool orthographic = false;
    };

    static constexpr size_t kMeshes = 6 * 3;  // every shape kind at each level of detail
    static size_t meshOf(Visual::Shape kind, int detail);
    // The coarsest level that still draws a round outline of that radius in pixels smoothly.
    static int detailFor(float radiusPixels);

    // Once a frame: every shape of the list, placed.
    void prepare(const DrawList& list);
    // Empties the passes (before a frame's passes, or before an inset view of the same list).
    void clearPasses();
    // Casters for the light's view, leaving out those too small in `viewer` to show a shadow.
    void planShadow(const View& light, const View& viewer);
    // The opaque and see-through passes of a view.
    void planView(const View& view);
    // On by default; off draws every shape in the pass's volume (to compare the pictures).
    void setCullHidden(bool on) { cullHidden_ = on; }

    const std::vector<Instance>& instances() const { return instances_; }
    const std::vector<Run>& shadow() const { return shadow_; }
    const std::vector<Run>& opaque() const { return opaque_; }
    const std::vector<Run>& seeThrough() const { return seeThrough_; }

private:
    struct Shape {
        Instance instance;
        glm::vec3 centre;
        float bound;  // radius of the sphere around the whole shape
        float round;  // radius of its round outline (0 for boxes and planes)
        Visual::Shape kind;
        bool seeThrough;
        bool castsShadow;
        bool flat;  // a plane or a thin box, lying about level
        glm::vec3 up;  // its own up in the world
        float halfThickness;
    };
    struct Pick {
        size_t mesh;
        bool textured;
        bool flat;
        float order;
        uint32_t shape;
    };
    void emit(std::vector<Pick>& picks, std::vector<Run>& runs, bool grouped);
    // Keeps of the candidates those that their boxes do not hide from `view`, in a picture of
    // that many cells; with `flatHides` what lies flat hides too.
    void dropHidden(const View& view, int columns, int rows, bool flatHides);

    std::vector<Shape> shapes_;
    std::vector<Instance> instances_;
    std::vector<Run> shadow_, opaque_, seeThrough_;
    std::vector<Pick> picks_, seeThroughPicks_;
    std::vector<uint32_t> candidates_;
    OcclusionBuffer occlusion_;
    bool cullHidden_ = true;
};
