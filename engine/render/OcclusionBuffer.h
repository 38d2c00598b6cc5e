#pragma once
// A coarse depth picture of a view's big boxes, to leave out what lies wholly behind them (the
// rooms of a house seen from the road, what is under its roof in the sun's view). Each cell
// holds the farthest depth of the nearest box face that covers the whole cell, so a shape whose
// bounds touch only cells nearer than it is certainly hidden: it never hides anything that a
// pixel would show. Depths are the clip space's z / w, which the view's depth test orders alike.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

class OcclusionBuffer {
public:
    // Empties the picture for a view through `clip` (a perspective or an orthographic one).
    void begin(const glm::mat4& clip, int columns, int rows);
    // A solid box: the unit cube -0.5…0.5 placed by `model`. One not wholly between the near
    // and far planes hides nothing (the view would cut it open).
    void addBox(const glm::mat4& model);
    // True when every point of the sphere lies behind the boxes added.
    bool hides(glm::vec3 centre, float radius) const;

private:
    // Depth over the view as a plane: at + slope · (x, y).
    struct DepthPlane {
        float at = 0;
        glm::vec2 slope{0.0f};
    };
    // A convex polygon of the view (either winding) at that depth: every cell it wholly covers
    // keeps the nearer of its own depth and the plane's farthest over the cell.
    void fill(const glm::vec2* corners, int count, const DepthPlane& depth);
    // The cells a rectangle of the view touches, clamped to the picture; false when it is off it.
    bool cellsOf(glm::vec2 lo, glm::vec2 hi, int& x0, int& y0, int& x1, int& y1) const;

    glm::mat4 clip_{1.0f};
    int columns_ = 0, rows_ = 0;
    std::vector<float> depth_;
    std::vector<uint8_t> below_, above_;  // fill's rows of corners, kept from box to box
};
