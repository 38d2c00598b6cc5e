/*
 * Writes a draw list with its camera, light and shadow settings as plain text, one record per
 * line, each opening with a keyword and followed by space-separated values. The view-wide records
 * come first, then one "shape" line per drawable item in list order. Failure returns false with
 * the reason in `why`, which success leaves untouched.
 */
#include "bench/ViewFile.h"

#include <fstream>

namespace {
// Null marks a shape that has no name here; the writer leaves such items out.
const char* shapeName(Visual::Shape s) {
    switch (s) {
        case Visual::Shape::Box: return "box";
        case Visual::Shape::Sphere: return "sphere";
        case Visual::Shape::Capsule: return "capsule";
        case Visual::Shape::Cylinder: return "cylinder";
        case Visual::Shape::Plane: return "plane";
        default: return nullptr;
    }
}

std::ostream& operator<<(std::ostream& o, Vec3 v) { return o << v.x << ' ' << v.y << ' ' << v.z; }
// The scalar part goes first: no rotation prints as "1 0 0 0".
std::ostream& operator<<(std::ostream& o, Quat q) { return o << q.w << ' ' << q.x << ' ' << q.y << ' ' << q.z; }
std::ostream& operator<<(std::ostream& o, glm::vec3 v) { return o << v.x << ' ' << v.y << ' ' << v.z; }
}  // namespace

bool writeViewFile(const std::string& path, const DrawList& list, const ViewCamera& camera, const SceneLight& light, int width,
                   int height, std::string& why) {
    std::ofstream out(path);
    if (!out) {
        why = "cannot write " + path;
        return false;
    }
    out.precision(7);
    out << "view " << width << ' ' << height << '\n';
    out << "camera " << camera.position << ' ' << camera.rotation << ' ' << camera.fieldOfView << ' ' << camera.nearClip << ' '
        << camera.farClip << '\n';
    out << "sun " << glm::normalize(light.sunTravel) << ' ' << light.sunColor << '\n';
    out << "ambient " << light.skyAmbient << ' ' << light.groundAmbient << '\n';
    out << "sky " << light.horizon << ' ' << light.zenith << '\n';
    out << "fog " << light.fogColor << ' ' << light.fogDensity << '\n';
    out << "shadow_map " << SceneRenderer::kShadowSize << ' ' << SceneRenderer::kShadowRadius << '\n';
    for (const DrawItem& it : list.items) {
        const char* shape = shapeName(it.shape);
        if (!shape) continue;
        // The dash holds the texture's place, so every shape line has the same number of fields.
        const std::string_view texture = it.texture ? it.texture.name() : "-";
        out << "shape " << shape << ' ' << it.position << ' ' << it.rotation << ' ' << it.size << ' ' << it.color.r << ' '
            << it.color.g << ' ' << it.color.b << ' ' << it.color.a << ' ' << texture << ' ' << (it.castsShadow ? 1 : 0) << '\n';
    }
    // Closing flushes the buffer, so a late failure such as a full disk shows in the check below.
    out.close();
    if (!out) {
        why = "writing " + path + " failed";
        return false;
    }
    return true;
}
