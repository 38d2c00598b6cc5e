#pragma once
// Draws a frame's draw list with OpenGL 3.3: the shapes lit by one sun with a shadow map and a
// sky/ground ambient, distance fog, the sky where no shape is, then see-through shapes back to
// front. Which shapes each pass draws, and at which detail, the frame's RenderPlan says: one
// vertex array per unit mesh, one instanced draw per run; a material's texture is a layer of
// one array texture, chosen per instance.
#include "engine/render/Gl.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/art/ArtCatalogue.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"
#include "engine/render/HandOver.h"
#include "engine/render/RenderPlan.h"

// The light and air a frame is drawn in: the scene's environment.
struct SceneLight {
    glm::vec3 sunTravel{-0.45f, -1.0f, 0.35f};  // normalised by the renderer
    glm::vec3 sunColor{0.74f, 0.70f, 0.62f};
    glm::vec3 skyAmbient{0.36f, 0.40f, 0.47f};
    glm::vec3 groundAmbient{0.22f, 0.20f, 0.18f};
    glm::vec3 horizon{0.80f, 0.87f, 0.94f};
    glm::vec3 zenith{0.36f, 0.60f, 0.90f};
    glm::vec3 fogColor{0.80f, 0.87f, 0.94f};
    float fogDensity = 0.0035f;
};

struct ViewCamera {
    Vec3 position{0, 8, -12};
    Quat rotation = Quat::euler({25, 0, 0});
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f, farClip = 500;
    float orthographicSize = 0;  // half the view's height in metres; 0 for a perspective view
};

class SceneRenderer {
public:
    // Needs a current OpenGL 3.3 context; the textures come from the game's art.
    explicit SceneRenderer(const ArtCatalogue& art);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    static constexpr int kShadowSize = 1024;  // texels along each side of the sun's map
    static constexpr float kShadowRadius = 28;  // metres of ground around the view's focus that cast shadows

    // Draws into the bound framebuffer's viewport 0,0,width,height. `afterShadowMap` runs once a
    // call, when the sun's map is handed to the rasteriser, before the view is drawn (the window
    // shows the last frame there); with nothing to draw, at once.
    void render(const DrawList& list, const ViewCamera& camera, const SceneLight& light, int width, int height,
                const std::function<void()>& afterShadowMap = {});
    // Draws the last rendered list again through another camera into a part of the framebuffer
    // (pixels from the bottom left): the minimap's view. No sky; the ground shows under it.
    void renderInset(const ViewCamera& camera, int x, int y, int width, int height);

    // What lies wholly behind big boxes is left out of each pass (on by default); off draws it
    // all, the same picture at more cost.
    void setCullHidden(bool on) { plan_.setCullHidden(on); }
    // Chosen for the GL driver when made; a bench tries others.
    void setHandOver(const HandOver& h) { handOver_ = h; }
    const HandOver& handOver() const { return handOver_; }

    struct PassStats {
        size_t instances = 0, triangles = 0;
    };
    struct Stats {
        size_t instances = 0;  // shapes drawn in the view
        int drawCalls = 0;
        int batches = 0;  // handed to the rasteriser, the passes' ends too
        PassStats shadow, lit, seeThrough, inset;  // inset: the minimap views, together
    };
    const Stats& stats() const { return stats_; }

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };

    HandOver handOver_;
    size_t unflushedTriangles_ = 0;
    void giveToRasteriser();  // what is drawn so far: a batch

    void uploadInstances();
    // The shapes' two looks: the scene's, shadowed and fogged; the minimap's, plainly lit.
    static constexpr int kSceneLook = 0, kMapLook = 1;

    void makeShapePrograms();
    // With `look` the shapes' programs of that look, a run's texturing choosing; with -1 the
    // program in use. Handed over every `batchTriangles` (0: never, the pass's end does).
    void drawRuns(const std::vector<RenderPlan::Run>& runs, PassStats& counted, int look, size_t batchTriangles);
    // Into the part of the map (in texels) that the view sees.
    void drawShadowMap(int x, int y, int width, int height);
    void drawSky(const float viewProj[16], const SceneLight& light);
    // The opaque and see-through runs of the plan; in the scene's look the sky between them.
    void litPass(const float viewProj[16], Vec3 eye, int look, PassStats& opaque, PassStats& seeThrough);
    void useLight(const SceneLight& light);  // the scene look's programs take the frame's light
    void makeMesh(size_t mesh, Visual::Shape kind, int detail);
    void makeTextures();

    const ArtCatalogue& art_;
    std::array<Mesh, RenderPlan::kMeshes> meshes_{};
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0, skyVao_ = 0, textures_ = 0;
    std::unique_ptr<GlProgram> shapes_[2][2];  // [look][textured]
    std::unique_ptr<GlProgram> depth_, sky_;
    float lightClip_[16] = {}, lightSample_[16] = {};  // the sun's map: to draw into, to look up
    SceneLight light_;  // of the last frame drawn
    RenderPlan plan_;
    Stats stats_;
};
