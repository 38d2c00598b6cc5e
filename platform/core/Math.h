#pragma once
// Small value types for positions, rotations and colours. Game code sees only these;
// the engine converts to its libraries' types at the boundary.
#include <cmath>
#include <optional>
#include <string>

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const { float l = length(); return l > 1e-12f ? *this / l : Vec3{}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
};
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
// Spherical interpolation of two positions taken as vectors from the origin: the direction
// turns by t of the angle between them, the length changes linearly.
Vec3 slerp(Vec3 a, Vec3 b, float t);
// Where a ray from `from` along `dir` enters a box of half size `half` about the origin, as a
// distance along it in units of `dir`, if it does within `reach` (slabs); 0 from inside.
std::optional<float> rayEntersBox(Vec3 from, Vec3 dir, Vec3 half, float reach);

// Screen-space values: UI placement in the reference layout, stick axes.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
    constexpr Quat() = default;
    constexpr Quat(float w_, float x_, float y_, float z_) : w(w_), x(x_), y(y_), z(z_) {}
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;  // rotate v
    constexpr bool operator==(const Quat&) const = default;
    Quat inverse() const { return {w, -x, -y, -z}; }
    Quat normalized() const;
    static Quat angleAxis(float degrees, Vec3 axis);
    // Euler angles in degrees, applied Z, then X, then Y (yaw last), as scene data gives them.
    static Quat euler(Vec3 degrees);
    Vec3 eulerAngles() const;
    // Rotation whose forward (+Z) points along dir, with up as close to `up` as possible.
    static Quat lookRotation(Vec3 dir, Vec3 up = Vec3::up());
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

// Default text forms, used by log lines that print a position or rotation.
std::string toText(Vec3 v);
std::string toText(const Quat& q);
std::string toText(const Color& c);
