/*
 * Does the longer vector and rotation maths, prints values as text and finds where a ray enters a
 * box. Angles come in and go out in degrees and are turned into radians through kDeg. euler builds
 * a rotation from three angleAxis turns and eulerAngles takes it apart again, so the two must keep
 * the same axis order. No function keeps state between calls.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
}

Vec3 slerp(Vec3 a, Vec3 b, float t) {
    float la = a.length(), lb = b.length();
    // A vector of almost no length has no direction to turn, so the positions are blended in a
    // straight line.
    if (la < 1e-9f || lb < 1e-9f) return a + (b - a) * t;
    Vec3 na = a / la, nb = b / lb;
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    float c = std::clamp(dot(na, nb), -1.0f, 1.0f);
    float angle = std::acos(c) * t;
    // The part of b's direction at right angles to a's; the two span the plane of the turn. From
    // (1,0,0) to (0,3,0) at t = 0.5 the angle is 45 degrees and the length 2, giving about (1.41,
    // 1.41, 0).
    Vec3 rel = (nb - na * c).normalized();
    Vec3 dir = rel.length() < 1e-9f ? na : na * std::cos(angle) + rel * std::sin(angle);
    return dir * (la + (lb - la) * t);
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

// Rotates by two cross products without building a matrix; this holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    float l = std::sqrt(w * w + x * x + y * y + z * z);
    return l > 1e-12f ? Quat{w / l, x / l, y / l, z / l} : Quat{};
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    float h = degrees * kDeg * 0.5f, s = std::sin(h);
    return {std::cos(h), n.x * s, n.y * s, n.z * s};
}

Quat Quat::euler(Vec3 d) {
    // The rightmost factor acts first on a vector.
    return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1});
}

Vec3 Quat::eulerAngles() const {
    // Inverse of euler(): q = Ry * Rx * Rz.
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey, ez;
    // Near 90 degrees of X, the Y and Z turns share one axis and cannot be told apart, so the
    // whole turn goes to Y and Z becomes 0.
    if (std::fabs(sinX) < 0.9999f) {
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Keeps a tiny negative angle, wrapped to nearly 360, from showing as 360 instead of 0.
        return deg >= 359.9995f ? 0.0f : deg;
    };
    return {wrap(ex / kDeg), wrap(ey / kDeg), wrap(ez / kDeg)};
}

Quat Quat::lookRotation(Vec3 dir, Vec3 up) {
    Vec3 f = dir.normalized();
    if (f.length() < 1e-9f) return {};
    Vec3 r = cross(up, f).normalized();
    // Looking straight along up leaves no sideways vector, so +Z takes the place of up.
    if (r.length() < 1e-9f) r = cross(Vec3{0, 0, 1}, f).normalized();
    Vec3 u = cross(f, r);
    // Columns r, u, f form the rotation matrix.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
          m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component known to be large. A half turn about Y has
    // trace -1 and w = 0, so the third branch is used, with s = 4 and y = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {0.25f * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {(m21 - m12) / s, 0.25f * s, (m01 + m10) / s, (m02 + m20) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m02 - m20) / s, (m01 + m10) / s, 0.25f * s, (m12 + m21) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25f * s};
    }
    return q.normalized();
}

std::string toText(Vec3 v) {
    char b[96];
    std::snprintf(b, sizeof b, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return b;
}
// Prints w last although it is stored first.
std::string toText(const Quat& q) {
    char b[112];
    std::snprintf(b, sizeof b, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
    return b;
}
std::string toText(const Color& c) {
    char b[112];
    std::snprintf(b, sizeof b, "RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a);
    return b;
}

std::optional<float> rayEntersBox(Vec3 from, Vec3 dir, Vec3 half, float reach) {
    float lo = 0, hi = reach;
    const float o[3] = {from.x, from.y, from.z}, d[3] = {dir.x, dir.y, dir.z}, h[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside,
        // else this axis sets no limit.
        if (std::abs(d[i]) < 1e-6f) {
            if (std::abs(o[i]) > h[i]) return std::nullopt;
            continue;
        }
        float a = (-h[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        // The ray is inside the box only where all three intervals overlap. From x = -5 along +X
        // with half size 1, the interval is 4 to 6 and the result 4.
        lo = std::max(lo, a);
        hi = std::min(hi, b);
        if (lo > hi) return std::nullopt;
    }
    return lo;
}
