#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/PrimitiveMesh.h"

namespace {
constexpr int kShadowSize = SceneRenderer::kShadowSize;
constexpr float kShadowRadius = SceneRenderer::kShadowRadius;
constexpr float kShadowDistance = 90;  // metres from the eye: past the map's reach from any focus
// The minimap is a plan to read, whatever the hour: always in daylight.
const SceneLight kMapLight{};
const glm::vec3 kMapGround(0.45f, 0.62f, 0.42f);  // under the minimap's view of the level

// The shapes' shaders come in variants, chosen by defines before compiling, because the software
// rasteriser runs both sides of a branch: a plain colour samples no texture, and the minimap's
// small view from above takes neither the shadow taps nor the fog.
const char* kShapeVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aExtend;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in float iExtend;
layout(location = 9) in float iTexture;
uniform mat4 uViewProj;
uniform vec3 uSunTravel;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
// Diffuse light only, so it is worked out at the vertices: exact on flat faces, and on round
// ones as smooth as their meshes.
out vec4 vLighting;  // the ambient light, and how squarely the sun falls
flat out vec4 vColor;  // one colour a shape: nothing to interpolate
#if SHADOWED
uniform mat4 uLightViewProj;  // to the shadow map's texture coordinates and depth
uniform vec3 uCamera;
out vec3 vFromEye;
out vec3 vLight;  // the sun's projection is orthographic: nothing to divide
#endif
#if TEXTURED
out vec3 vSurface;
out vec3 vSurfaceNormal;
flat out float vTexture;
#endif
void main() {
    mat4 m = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 local = aPos + vec3(0.0, aExtend * iExtend, 0.0);
    vec4 world = m * vec4(local, 1.0);
    // Normals of a scaled shape: rotate n / scale^2, the inverse transpose without an inverse.
    vec3 s2 = vec3(dot(m[0].xyz, m[0].xyz), dot(m[1].xyz, m[1].xyz), dot(m[2].xyz, m[2].xyz));
    vec3 n = normalize(mat3(m) * (aNormal / max(s2, vec3(1e-8))));
    vLighting = vec4(mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5), max(dot(n, -uSunTravel), 0.0));
    vColor = iColor;
#if SHADOWED
    vFromEye = world.xyz - uCamera;
    vLight = (uLightViewProj * world).xyz;
#endif
#if TEXTURED
    // Textures stick to the shape: mapped in its own axes, in metres.
    vSurface = local * sqrt(s2);
    vSurfaceNormal = aNormal;
    vTexture = iTexture;
#endif
    gl_Position = uViewProj * world;
}
)";

// The depth bias grows as the sun grazes a face, from 0.0015 to 0.0045 of the light's 199 m depth
// range, about 0.3 m to 0.9 m; it keeps a face from shading itself. The two taps lie half a texel
// either way along the diagonal, and their mean softens the edge. Faces turned from the sun skip
// the lookup, having no sunlight to lose.
const char* kShapeFragment = R"(
in vec4 vLighting;
flat in vec4 vColor;
uniform vec3 uSunColor;
out vec4 fragColor;
#if SHADOWED
in vec3 vFromEye;
in vec3 vLight;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;
// Past the map's edge the lookups clamp to its rim, which no caster is drawn into: sunlit.
float sunlight(float ndl) {
    float depth = vLight.z - (0.0015 + 0.003 * (1.0 - ndl));
    float lit = texture(uShadowMap, vec3(vLight.xy - 0.5 * uShadowTexel, depth));
    lit += texture(uShadowMap, vec3(vLight.xy + 0.5 * uShadowTexel, depth));
    return lit * 0.5;
}
#endif
#if TEXTURED
in vec3 vSurface;
in vec3 vSurfaceNormal;
flat in float vTexture;
uniform sampler2DArray uTextures;
#endif
void main() {
    float ndl = vLighting.w;
    vec3 base = vColor.rgb;
#if TEXTURED
    // Each face takes the texture across the two axes it spans.
    vec3 a = abs(vSurfaceNormal);
    vec2 uv = a.x >= a.y && a.x >= a.z ? vSurface.zy : (a.y >= a.z ? vSurface.xz : vSurface.xy);
    base *= texture(uTextures, vec3(uv, vTexture)).rgb;
#endif
#if SHADOWED
    float shade = ndl > 0.0 ? sunlight(ndl) : 0.0;
    vec3 c = base * (vLighting.rgb + uSunColor * ndl * shade);
    float fog = 1.0 - exp(-length(vFromEye) * uFogDensity);
    fragColor = vec4(mix(c, uFogColor, fog), vColor.a);
#else
    fragColor = vec4(base * (vLighting.rgb + uSunColor * ndl), vColor.a);
#endif
}
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in float aExtend;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 8) in float iExtend;
uniform mat4 uLightViewProj;
void main() {
    mat4 m = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProj * m * vec4(aPos + vec3(0.0, aExtend * iExtend, 0.0), 1.0);
}
)";

const char* kDepthFragment = R"(
void main() {}
)";

// The ray through each pixel runs from its point on the near plane to its point on the far one.
// Both planes face the eye, so that ray (far point less near point) is linear across the screen,
// in a perspective view and an orthographic one: the three corners work it out, and the many
// pixels only normalise it.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 0.999999, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    float up = vRay.y * inversesqrt(dot(vRay, vRay));
    vec3 c = up >= 0.0 ? mix(uHorizon, uZenith, pow(up, 0.6)) : mix(uHorizon, uHorizon * 0.8, min(-up * 4.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

glm::vec3 toGlm(Vec3 v) { return {v.x, v.y, v.z}; }

glm::vec3 sunTravelOf(const SceneLight& l) {
    const float length = glm::length(l.sunTravel);
    return length > 1e-6f ? l.sunTravel / length : SceneLight{}.sunTravel / glm::length(SceneLight{}.sunTravel);
}

// The program in use takes the light.
void setLight(const GlProgram& program, const SceneLight& l) {
    glUniform3fv(program.uniform("uSunTravel"), 1, glm::value_ptr(sunTravelOf(l)));
    glUniform3fv(program.uniform("uSunColor"), 1, glm::value_ptr(l.sunColor));
    glUniform3fv(program.uniform("uSkyAmbient"), 1, glm::value_ptr(l.skyAmbient));
    glUniform3fv(program.uniform("uGroundAmbient"), 1, glm::value_ptr(l.groundAmbient));
    glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(l.fogColor));
    glUniform1f(program.uniform("uFogDensity"), l.fogDensity);
}

// Eye space of a camera whose forward is +z in the scene: GL looks down -z, so the view also
// mirrors z (which is why front faces wind clockwise on screen).
glm::mat4 viewMatrix(const ViewCamera& c) {
    // The camera's axes become the rows of the matrix (glm indexes the column first), which undoes
    // its rotation, and the last column brings the eye to the origin. A point 5 m straight ahead
    // comes out at z = -5.
    const glm::vec3 right = toGlm(c.rotation * Vec3{1, 0, 0});
    const glm::vec3 up = toGlm(c.rotation * Vec3{0, 1, 0});
    const glm::vec3 fwd = toGlm(c.rotation * Vec3{0, 0, 1});
    const glm::vec3 eye = toGlm(c.position);
    glm::mat4 v(1.0f);
    v[0][0] = right.x; v[1][0] = right.y; v[2][0] = right.z;
    v[0][1] = up.x;    v[1][1] = up.y;    v[2][1] = up.z;
    v[0][2] = -fwd.x;  v[1][2] = -fwd.y;  v[2][2] = -fwd.z;
    v[3][0] = -glm::dot(right, eye);
    v[3][1] = -glm::dot(up, eye);
    v[3][2] = glm::dot(fwd, eye);
    return v;
}

// The ground point the view looks at (or a point ahead), for fitting the shadow map.
glm::vec3 viewFocus(const ViewCamera& c) {
    const glm::vec3 eye = toGlm(c.position);
    const glm::vec3 fwd = toGlm(c.rotation * Vec3{0, 0, 1});
    // Solves eye.y + t * fwd.y = 0 for the ground at height 0: an eye 8 m up with fwd.y = -0.4
    // meets it at t = 20. Near-level views are left out because t would grow without bound, and an
    // eye below the ground gives a negative t; these take the point 14 m ahead, as does ground 40
    // m or more away.
    if (fwd.y < -0.05f) {
        float t = -eye.y / fwd.y;
        if (t > 0 && t < 40) return eye + fwd * t;
    }
    return eye + fwd * 14.0f;
}

// A positive orthographicSize decides the kind of view, and the field of view is then not read.
// Both kinds take the height as given and derive the width from the aspect.
glm::mat4 projection(const ViewCamera& c, float aspect) {
    if (c.orthographicSize > 0) {
        const float h = c.orthographicSize, w = h * aspect;
        return glm::ortho(-w, w, -h, h, c.nearClip, c.farClip);
    }
    return glm::perspective(glm::radians(c.fieldOfView), aspect, c.nearClip, c.farClip);
}

// The sun's view of the ground around the focus: the map covers a fixed square of it, so a
// texel is always the same size, and casters are drawn only where the view can see within the
// shadow distance (behind the camera and beside its view nothing is looked at).
struct LightBox {
    glm::mat4 clip;     // the whole map, for drawing into it
    glm::mat4 sample;   // the same to its texture coordinates and depth, for the lit pass
    glm::mat4 casters;  // the part of it the view sees, for the shadow pass
    int x = 0, y = 0, width = 0, height = 0;  // that part in texels
};

LightBox lightBox(const ViewCamera& c, float aspect, glm::vec3 sunTravel) {
    glm::vec3 focus = viewFocus(c);
    glm::mat4 view = glm::lookAt(focus - sunTravel * 80.0f, focus, glm::vec3(0, 1, 0));
    // Move the box in whole texels so shadow edges stand still while the camera moves.
    const float texel = 2 * kShadowRadius / kShadowSize;
    glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
    const glm::mat4 lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0)) * view;
    LightBox box;
    box.clip = glm::ortho(-kShadowRadius, kShadowRadius, -kShadowRadius, kShadowRadius, 1.0f, 200.0f) * lightView;
    // From clip space's -1..1 to the map's 0..1 of texture coordinates and depth.
    box.sample = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f)) * box.clip;

    // The sun's rays run along the light's depth, so whatever shades a point seen within the
    // shadow distance lies over that point's place in the map.
    ViewCamera near = c;
    near.farClip = std::min(c.farClip, kShadowDistance);
    const glm::mat4 toLight = lightView * glm::inverse(projection(near, aspect) * viewMatrix(near));
    glm::vec2 lo(kShadowRadius), hi(-kShadowRadius);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 p = toLight * glm::vec4(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1, 1);
        const glm::vec2 xy = glm::vec2(p) / p.w;
        lo = glm::min(lo, xy);
        hi = glm::max(hi, xy);
    }
    // The map's rim of one texel keeps its clear depth: lookups past the edge clamp to it.
    const auto toTexel = [&](float metres, bool up) {
        const float t = (metres + kShadowRadius) / texel;
        return std::clamp(static_cast<int>(up ? std::ceil(t) : std::floor(t)), 1, kShadowSize - 1);
    };
    box.x = toTexel(lo.x, false);
    box.y = toTexel(lo.y, false);
    box.width = std::max(toTexel(hi.x, true) - box.x, 0);
    box.height = std::max(toTexel(hi.y, true) - box.y, 0);
    const auto edge = [&](int t) { return -kShadowRadius + static_cast<float>(t) * texel; };
    box.casters = glm::ortho(edge(box.x), edge(box.x + box.width), edge(box.y), edge(box.y + box.height), 1.0f, 200.0f) * lightView;
    return box;
}

std::string rendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// What the plan needs of a camera's view drawn `height` pixels high.
RenderPlan::View viewOf(const ViewCamera& c, const glm::mat4& viewProj, int height) {
    RenderPlan::View v;
    v.clip = viewProj;
    v.eye = toGlm(c.position);
    v.orthographic = c.orthographicSize > 0;
    // For a perspective view this is the size at 1 m from the eye: 720 pixels and 60 degrees give
    // 720 / (2 * 0.577) = 624. An orthographic view has one scale at every distance.
    v.pixelsPerMetre = v.orthographic ? static_cast<float>(height) / (2 * c.orthographicSize)
                                      : static_cast<float>(height) / (2 * std::tan(glm::radians(c.fieldOfView) / 2));
    return v;
}
}  // namespace

SceneRenderer::SceneRenderer(const ArtCatalogue& art) : art_(art) {
    handOver_ = HandOver::chosenFor(rendererName(), HandOver::softwareThreads());
    makeShapePrograms();
    depth_ = std::make_unique<GlProgram>(kDepthVertex, kDepthFragment, "shadow");
    sky_ = std::make_unique<GlProgram>(kSkyVertex, kSkyFragment, "sky");
    glGenBuffers(1, &instanceBuffer_);
    for (Visual::Shape kind : {Visual::Shape::Box, Visual::Shape::Sphere, Visual::Shape::Capsule, Visual::Shape::Cylinder,
                               Visual::Shape::Plane})
        for (int detail = 0; detail < kMeshDetails; ++detail) {
            const size_t mesh = RenderPlan::meshOf(kind, detail);
            if (!meshes_[mesh].vao) makeMesh(mesh, kind, detail);
        }
    glBindVertexArray(0);
    glGenVertexArrays(1, &skyVao_);

    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowSize, kShadowSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    makeTextures();
}

void SceneRenderer::makeShapePrograms() {
    for (int look = 0; look < 2; ++look)
        for (int textured = 0; textured < 2; ++textured) {
            const std::string defines = std::string("#define SHADOWED ") + (look == kSceneLook ? "1" : "0") +
                                        "\n#define TEXTURED " + (textured ? "1" : "0") + "\n";
            const std::string vertex = defines + kShapeVertex, fragment = defines + kShapeFragment;
            auto& program = shapes_[look][textured];
            program = std::make_unique<GlProgram>(vertex.c_str(), fragment.c_str(), look == kSceneLook ? "lit" : "minimap");
            // What stays the same from frame to frame is set once (the scene look's light is the
            // frame's); a location the variant lacks is -1, which GL ignores.
            program->use();
            if (look == kMapLook) setLight(*program, kMapLight);
            glUniform1f(program->uniform("uShadowTexel"), 1.0f / kShadowSize);
            glUniform1i(program->uniform("uShadowMap"), 0);
            glUniform1i(program->uniform("uTextures"), 1);
        }
    glUseProgram(0);
}

// Records the unit mesh's buffers and attribute layout in a vertex array. The mesh data may go at
// the end, because glBufferData copies it.
void SceneRenderer::makeMesh(size_t mesh, Visual::Shape kind, int detail) {
    MeshData data = primitiveMesh(kind, detail);
    Mesh& m = meshes_[mesh];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &m.indices);
    // The vertex array remembers this binding, so it has to be bound already, and drawRuns need
    // not bind the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, extend)));
    // The instance's attributes, four matrix columns, colour, extend and texture, step once per
    // instance instead of per vertex. Their pointers are left to drawRuns, since they change with
    // the run.
    for (GLuint attribute = 3; attribute <= 9; ++attribute) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribDivisor(attribute, 1);
    }
}

// Every named texture, drawn once, as one layer of an array texture.
void SceneRenderer::makeTextures() {
    constexpr auto layers = static_cast<GLsizei>(Texture::kNames.size());
    glGenTextures(1, &textures_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    constexpr GLsizei side = ArtCatalogue::kTextureSize;
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, side, side, layers, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (GLint layer = 0; layer < layers; ++layer) {
        const std::vector<uint32_t> pixels = art_.texture(Texture::named(Texture::kNames[static_cast<size_t>(layer)]));
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, side, side, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

// Needs the context that the objects were made in to be current, as GL deletes names in the
// current one.
SceneRenderer::~SceneRenderer() {
    for (Mesh& m : meshes_) {
        if (!m.vao) continue;
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertices);
        glDeleteBuffers(1, &m.indices);
    }
    glDeleteVertexArrays(1, &skyVao_);
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteTextures(1, &textures_);
}

// Sends the plan's instances, for all its passes, in one go. It has to run after planning and
// before drawRuns, whose runs are offsets into this buffer.
void SceneRenderer::uploadInstances() {
    const std::vector<RenderPlan::Instance>& instances = plan_.instances();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Grows to twice the need, with at least 256 places, and never shrinks: 300 instances make
    // room for 600, so small changes between frames keep the size.
    if (instances.size() > instanceCapacity_) instanceCapacity_ = std::max<size_t>(instances.size() * 2, 256);
    // Orphan the last draw's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(RenderPlan::Instance)), nullptr,
                 GL_STREAM_DRAW);
    if (!instances.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(RenderPlan::Instance)),
                        instances.data());
}

void SceneRenderer::drawRuns(const std::vector<RenderPlan::Run>& runs, PassStats& counted, int look, size_t batchTriangles) {
    using Instance = RenderPlan::Instance;
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const GlProgram* current = nullptr;
    for (const RenderPlan::Run& r : runs) {
        if (look >= 0) {
            const GlProgram* wanted = shapes_[look][r.textured ? 1 : 0].get();
            if (wanted != current) wanted->use();
            current = wanted;
        }
        const Mesh& m = meshes_[r.mesh];
        const auto trianglesEach = static_cast<size_t>(m.indexCount / 3);
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // A run longer than a batch is drawn in parts.
        for (size_t done = 0; done < r.count;) {
            const size_t room = batchTriangles > unflushedTriangles_ ? batchTriangles - unflushedTriangles_ : 0;
            const size_t count =
                batchTriangles ? std::clamp<size_t>(room / std::max<size_t>(trianglesEach, 1), 1, r.count - done) : r.count - done;
            const size_t base = (r.first + done) * sizeof(Instance);
            for (GLuint col = 0; col < 4; ++col)
                glVertexAttribPointer(3 + col, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + offsetof(Instance, model) + col * 4 * sizeof(float)));
            glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, color)));
            glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, extend)));
            glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, texture)));
            glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
            ++stats_.drawCalls;
            done += count;
            unflushedTriangles_ += count * trianglesEach;
            if (batchTriangles && unflushedTriangles_ >= batchTriangles) giveToRasteriser();
        }
        counted.instances += r.count;
        counted.triangles += r.count * trianglesEach;
    }
}

void SceneRenderer::giveToRasteriser() {
    glFlush();
    ++stats_.batches;
    unflushedTriangles_ = 0;
}

void SceneRenderer::drawShadowMap(int x, int y, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowSize, kShadowSize);
    // All of it cleared, so what the view cannot see reads as sunlit rather than as last frame.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (width <= 0 || height <= 0) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    depth_->use();
    glUniformMatrix4fv(depth_->uniform("uLightViewProj"), 1, GL_FALSE, lightClip_);
    drawRuns(plan_.shadow(), stats_.shadow, -1, handOver_.shadowTriangles);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
}

// The sky fills what the shapes left at the far plane, after them: the depth test spares the
// pixels they cover.
void SceneRenderer::drawSky(const float viewProj[16], const SceneLight& light) {
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    sky_->use();
    const glm::mat4 inverse = glm::inverse(glm::make_mat4(viewProj));
    glUniformMatrix4fv(sky_->uniform("uInverseViewProj"), 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(sky_->uniform("uHorizon"), 1, glm::value_ptr(light.horizon));
    glUniform3fv(sky_->uniform("uZenith"), 1, glm::value_ptr(light.zenith));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void SceneRenderer::useLight(const SceneLight& light) {
    light_ = light;
    for (const auto& program : shapes_[kSceneLook]) {
        program->use();
        setLight(*program, light);
    }
}

void SceneRenderer::render(const DrawList& list, const ViewCamera& camera, const SceneLight& light, int width, int height,
                           const std::function<void()>& afterShadowMap) {
    stats_ = {};
    unflushedTriangles_ = 0;
    if (width <= 0 || height <= 0) {
        if (afterShadowMap) afterShadowMap();
        return;
    }
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    useLight(light);
    const LightBox sun = lightBox(camera, aspect, sunTravelOf(light));
    std::memcpy(lightClip_, glm::value_ptr(sun.clip), sizeof lightClip_);
    std::memcpy(lightSample_, glm::value_ptr(sun.sample), sizeof lightSample_);
    const glm::mat4 viewProj = projection(camera, aspect) * viewMatrix(camera);

    plan_.prepare(list);
    plan_.clearPasses();
    const bool shadowed = sun.width > 0 && sun.height > 0;
    const RenderPlan::View view = viewOf(camera, viewProj, height);
    if (shadowed) plan_.planShadow({sun.casters, toGlm(camera.position), kShadowSize / (2 * kShadowRadius), true}, view);
    plan_.planView(view);
    uploadInstances();

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    drawShadowMap(sun.x, sun.y, sun.width, sun.height);
    giveToRasteriser();
    if (afterShadowMap) afterShadowMap();

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    // Colour needs no clear: the sky fills every pixel the shapes leave.
    glClear(GL_DEPTH_BUFFER_BIT);
    litPass(glm::value_ptr(viewProj), camera.position, kSceneLook, stats_.lit, stats_.seeThrough);
    giveToRasteriser();  // the rasteriser draws the view while the UI is set up
    stats_.instances = stats_.lit.instances + stats_.seeThrough.instances;
}

void SceneRenderer::renderInset(const ViewCamera& camera, int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const glm::mat4 viewProj = projection(camera, static_cast<float>(width) / static_cast<float>(height)) * viewMatrix(camera);
    plan_.clearPasses();
    plan_.planView(viewOf(camera, viewProj, height));
    uploadInstances();
    // glClear ignores the viewport; without the scissor it would wipe the scene around the inset.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glViewport(x, y, width, height);
    glClearColor(kMapGround.x, kMapGround.y, kMapGround.z, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0, 0, 0, 1);
    glEnable(GL_DEPTH_TEST);
    // Both kinds of run add to the same counts, as do further insets in the frame.
    litPass(glm::value_ptr(viewProj), camera.position, kMapLook, stats_.inset, stats_.inset);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::litPass(const float viewProj[16], Vec3 eye, int look, PassStats& opaque, PassStats& seeThrough) {
    for (const auto& program : shapes_[look]) {
        program->use();
        glUniformMatrix4fv(program->uniform("uViewProj"), 1, GL_FALSE, viewProj);
        glUniformMatrix4fv(program->uniform("uLightViewProj"), 1, GL_FALSE, lightSample_);
        glUniform3f(program->uniform("uCamera"), eye.x, eye.y, eye.z);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    drawRuns(plan_.opaque(), opaque, look, handOver_.litTriangles);
    if (look == kSceneLook) {
        glDisable(GL_CULL_FACE);
        drawSky(viewProj, light_);
        glEnable(GL_CULL_FACE);
    }

    if (!plan_.seeThrough().empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawRuns(plan_.seeThrough(), seeThrough, look, handOver_.litTriangles);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}
