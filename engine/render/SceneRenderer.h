#pragma once
// Draws a frame's draw list with OpenGL 3.3: a sky, the shapes lit by one sun with a shadow
// map and a sky/ground ambient, distance fog, then see-through shapes back to front.
// Shapes are batched by kind: one vertex array per unit mesh, one instanced draw per batch; a
// material's texture is a layer of one array texture, chosen per instance.
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlProgram.h"

struct ViewCamera {
    Vec3 position{0, 8, -12};
    Quat rotation = Quat::euler({25, 0, 0});
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f, farClip = 500;
    float orthographicSize = 0;  // half the view's height in metres; 0 for a perspective view
};

class SceneRenderer {
public:
    SceneRenderer();  // needs a current OpenGL 3.3 context
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws into the bound framebuffer's viewport 0,0,width,height.
    void render(const DrawList& list, const ViewCamera& camera, int width, int height);
    // Draws the last rendered list again through another camera into a part of the framebuffer
    // (pixels from the bottom left): the minimap's view. No sky; the ground shows under it.
    void renderInset(const ViewCamera& camera, int x, int y, int width, int height);

    struct PassStats {
        size_t instances = 0, triangles = 0;
    };
    struct Stats {
        size_t instances = 0;  // shapes drawn in the view
        int drawCalls = 0;
        PassStats shadow, lit, seeThrough, inset;  // inset: the minimap views, together
    };
    const Stats& stats() const { return stats_; }

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct Instance {
        float model[16];
        float color[4];
        float extend;
        float texture;  // layer of the texture array, -1 for a plain colour
        float pad[2];
    };
    struct Batch {
        Visual::Shape shape;
        size_t first, count;
    };
    static constexpr size_t kShapes = 6;

    void buildInstances(const DrawList& list, Vec3 cameraPos);
    void uploadInstances();
    void drawBatches(const std::vector<Batch>& batches, PassStats& counted);
    void drawShadowMap(const float lightViewProj[16]);
    void litPass(const float viewProj[16], Vec3 eye, float fogDensity, PassStats& opaque, PassStats& seeThrough);
    void makeTextures();

    std::array<Mesh, kShapes> meshes_{};
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    GLuint shadowFbo_ = 0, shadowTexture_ = 0, skyVao_ = 0, textures_ = 0;
    std::unique_ptr<GlProgram> lit_, depth_, sky_;
    float light_[16] = {};
    std::vector<Instance> instances_;
    std::vector<Batch> opaque_, transparent_;
    Stats stats_;
};
