#include "platform/core/Reflect.h"

namespace reflectdetail {
void fail(std::string message) { throw DataError{std::move(message)}; }
double number(const Data& d, const char* what) {
    if (d.kind != Data::Kind::Number) fail(std::string("expected ") + what + ", got " + d.toText());
    return d.number;
}
const std::string& text(const Data& d) {
    if (d.kind != Data::Kind::String) fail("expected a text, got " + d.toText());
    return d.text;
}
std::string objectPath(const SceneObject* o) { return o ? o->path() : std::string(); }
}  // namespace reflectdetail

namespace {
std::vector<float> numbers(const Data& d, size_t minCount, size_t maxCount, const char* what) {
    if (d.kind != Data::Kind::Array || d.items.size() < minCount || d.items.size() > maxCount)
        reflectdetail::fail(std::string("expected ") + what + ", got " + d.toText());
    std::vector<float> v;
    for (auto& x : d.items) v.push_back(static_cast<float>(reflectdetail::number(x, "a number")));
    return v;
}
}  // namespace

Vec3 Codec<Vec3>::read(const Data& d, Resolver&) {
    auto v = numbers(d, 3, 3, "[x, y, z]");
    return {v[0], v[1], v[2]};
}
Data Codec<Vec3>::write(Vec3 v) {
    Data d = Data::array();
    for (float x : {v.x, v.y, v.z}) d.items.push_back(Data::ofNumber(x));
    return d;
}
Color Codec<Color>::read(const Data& d, Resolver&) {
    auto v = numbers(d, 3, 4, "[r, g, b] or [r, g, b, a]");
    return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}
Data Codec<Color>::write(const Color& c) {
    Data d = Data::array();
    for (float x : {c.r, c.g, c.b, c.a}) d.items.push_back(Data::ofNumber(x));
    return d;
}
