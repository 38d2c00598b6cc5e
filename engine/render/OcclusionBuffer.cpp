#include "engine/render/OcclusionBuffer.h"

#include <algorithm>
#include <cmath>

namespace {
// Depth a shape must lie past a box to be hidden by it: many steps of the window's 24-bit depth
// buffer, so rounding there never lets a hidden shape's pixel win. (In the sun's 16-bit map a
// tie changes nothing: the nearer depth is stored either way.)
constexpr float kDepthMargin = 1e-5f;
// Clip space: w must be at least this for a corner to be in front of the eye.
constexpr float kInFront = 1e-6f;

// The box's corners, and its faces as quads of them.
const glm::vec3 kCorners[8] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                               {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
const int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 6, 7, 3}};

float cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// The convex outline of eight points, into `hull` in order; how many corners it has.
int convexHull(const glm::vec2 (&points)[8], glm::vec2 (&hull)[8]) {
    glm::vec2 sorted[8];
    std::copy(std::begin(points), std::end(points), sorted);
    std::sort(std::begin(sorted), std::end(sorted), [](glm::vec2 a, glm::vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    glm::vec2 chain[16];
    int n = 0;
    for (int pass = 0; pass < 2; ++pass) {  // the lower chain left to right, then the upper one back
        const int start = n;
        for (int k = 0; k < 8; ++k) {
            const glm::vec2 p = sorted[pass == 0 ? k : 7 - k];
            while (n >= start + 2 && cross(chain[n - 1] - chain[n - 2], p - chain[n - 2]) <= 0) --n;
            chain[n++] = p;
        }
        --n;  // each chain's last point starts the other
    }
    const int count = std::min(n, 8);
    std::copy(chain, chain + count, hull);
    return count;
}
}  // namespace

void OcclusionBuffer::begin(const glm::mat4& clip, int columns, int rows) {
    clip_ = clip;
    columns_ = std::max(columns, 1);
    rows_ = std::max(rows, 1);
    depth_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 1.0f);
}

void OcclusionBuffer::addBox(const glm::mat4& model) {
    const glm::mat4 m = clip_ * model;
    glm::vec2 at[8];
    float depth[8];
    float farthest = -1.0f;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p = m * glm::vec4(kCorners[i], 1.0f);
        if (p.w < kInFront) return;
        depth[i] = p.z / p.w;
        if (depth[i] < -1.0f || depth[i] > 1.0f) return;
        at[i] = glm::vec2(p) / p.w;
        farthest = std::max(farthest, depth[i]);
    }
    // Each face at its own depth (a face is flat, so its depth is a plane over the view); the
    // faces turned away lie behind those turned to the view, and each cell keeps the nearest.
    for (const auto& f : kFaces) {
        const glm::vec2 quad[4] = {at[f[0]], at[f[1]], at[f[2]], at[f[3]]};
        const glm::vec2 ab = quad[1] - quad[0], ac = quad[2] - quad[0];
        const float area = cross(ab, ac);
        if (std::abs(area) < 1e-12f) continue;  // edge-on
        const float db = depth[f[1]] - depth[f[0]], dc = depth[f[2]] - depth[f[0]];
        DepthPlane plane;
        plane.slope = {(db * ac.y - dc * ab.y) / area, (dc * ab.x - db * ac.x) / area};
        plane.at = depth[f[0]] - glm::dot(plane.slope, quad[0]);
        fill(quad, 4, plane);
    }
    // A cell across the seam of two faces is wholly covered by neither, but by the box's
    // outline: that, at the box's farthest depth.
    glm::vec2 hull[8];
    fill(hull, convexHull(at, hull), DepthPlane{farthest, {0.0f, 0.0f}});
}

void OcclusionBuffer::fill(const glm::vec2* corners, int count, const DepthPlane& depth) {
    if (count < 3) return;
    float area = 0;
    glm::vec2 lo = corners[0], hi = corners[0];
    for (int i = 0; i < count; ++i) {
        area += cross(corners[i], corners[(i + 1) % count]);
        lo = glm::min(lo, corners[i]);
        hi = glm::max(hi, corners[i]);
    }
    if (std::abs(area) < 1e-12f) return;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!cellsOf(lo, hi, x0, y0, x1, y1)) return;
    const float sign = area > 0 ? 1.0f : -1.0f;
    const float cw = 2.0f / static_cast<float>(columns_), ch = 2.0f / static_cast<float>(rows_);
    // Whether each corner of the cells is strictly inside, a row of corners at a time; a cell is
    // covered when its four corners are, the polygon being convex.
    const auto cornersInside = [&](int row, std::vector<uint8_t>& inside) {
        const float y = -1.0f + static_cast<float>(row) * ch;
        for (int column = x0; column <= x1 + 1; ++column) {
            const glm::vec2 p(-1.0f + static_cast<float>(column) * cw, y);
            bool in = true;
            for (int i = 0; i < count && in; ++i) in = sign * cross(corners[(i + 1) % count] - corners[i], p - corners[i]) > 0;
            inside[static_cast<size_t>(column - x0)] = in;
        }
    };
    below_.assign(static_cast<size_t>(x1 - x0 + 2), 0);
    above_.assign(below_.size(), 0);
    cornersInside(y0, below_);
    for (int y = y0; y <= y1; ++y) {
        cornersInside(y + 1, above_);
        const float cellLo = -1.0f + static_cast<float>(y) * ch;
        for (int x = x0; x <= x1; ++x) {
            const auto c = static_cast<size_t>(x - x0);
            if (!below_[c] || !below_[c + 1] || !above_[c] || !above_[c + 1]) continue;
            // The plane's farthest over the cell is at one of its corners.
            const float cellLeft = -1.0f + static_cast<float>(x) * cw;
            const float farthest = depth.at + depth.slope.x * (depth.slope.x >= 0 ? cellLeft + cw : cellLeft) +
                                   depth.slope.y * (depth.slope.y >= 0 ? cellLo + ch : cellLo);
            float& cell = depth_[static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x)];
            cell = std::min(cell, farthest);
        }
        std::swap(below_, above_);
    }
}

bool OcclusionBuffer::cellsOf(glm::vec2 lo, glm::vec2 hi, int& x0, int& y0, int& x1, int& y1) const {
    if (hi.x < -1.0f || hi.y < -1.0f || lo.x > 1.0f || lo.y > 1.0f) return false;
    const auto cell = [](float at, int cells) {
        return std::clamp(static_cast<int>(std::floor((at + 1.0f) * 0.5f * static_cast<float>(cells))), 0, cells - 1);
    };
    x0 = cell(lo.x, columns_);
    x1 = cell(hi.x, columns_);
    y0 = cell(lo.y, rows_);
    y1 = cell(hi.y, rows_);
    return true;
}

bool OcclusionBuffer::hides(glm::vec3 centre, float radius) const {
    if (depth_.empty()) return false;
    // The sphere's bounding cube: its picture holds the sphere's, its nearest corner is nearer
    // than any point of the sphere.
    glm::vec2 lo(2.0f), hi(-2.0f);
    float nearest = 2.0f;
    for (const glm::vec3& corner : kCorners) {
        const glm::vec4 p = clip_ * glm::vec4(centre + 2.0f * radius * corner, 1.0f);
        if (p.w < kInFront) return false;
        const glm::vec2 at = glm::vec2(p) / p.w;
        lo = glm::min(lo, at);
        hi = glm::max(hi, at);
        nearest = std::min(nearest, p.z / p.w);
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (!cellsOf(lo, hi, x0, y0, x1, y1)) return false;  // off the picture: the frustum's to judge
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (depth_[static_cast<size_t>(y) * static_cast<size_t>(columns_) + static_cast<size_t>(x)] + kDepthMargin >= nearest)
                return false;
    return true;
}
