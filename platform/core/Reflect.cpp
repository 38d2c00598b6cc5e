/*
 * Checks parsed Data as it becomes numbers, texts, vectors and colours, and writes vectors and
 * colours back. Every refusal goes through fail, which throws DataError, so a reader either
 * returns a fitting value or does not return. The codecs build on the small checked readers,
 * numbers on floatNumber and that on number. Apart from this, source paths are reduced to a folder
 * within the tree, using a list of top folders built once.
 */
#include "platform/core/Reflect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace reflectdetail {
void fail(std::string message) { throw DataError{std::move(message)}; }
double number(const Data& d, const char* what) {
    if (d.kind != Data::Kind::Number) fail(std::string("expected ") + what + ", got " + d.toText());
    return d.number;
}
double integer(const Data& d, double lo, double hiExclusive) {
    double n = number(d, "an integer");
    // NaN is refused here since it never equals itself; an infinity passes and is caught by the
    // range test. For a uint8_t the bounds are 0 and 256, so 256 fails with a message naming 0 to
    // 255.
    if (n != std::floor(n)) fail("expected an integer, got " + d.toText());
    if (!(n >= lo && n < hiExclusive))
        fail("expected an integer from " + Data::ofNumber(lo).toText() + " to " + Data::ofNumber(hiExclusive - 1).toText() +
             ", got " + d.toText());
    return n;
}
float floatNumber(const Data& d) {
    constexpr double kMax = std::numeric_limits<float>::max();
    double n = number(d, "a number");
    // A finite double beyond float's range must not reach the cast, while infinities are let
    // through as float can hold them.
    if (std::isfinite(n) && std::fabs(n) > kMax) fail("expected a number from -3.4e38 to 3.4e38, got " + d.toText());
    return static_cast<float>(n);
}
const std::string& text(const Data& d) {
    if (d.kind != Data::Kind::String) fail("expected a text, got " + d.toText());
    return d.text;
}
std::string objectPath(const SceneObject* o) { return o ? o->path() : std::string(); }

const std::vector<std::string>& topFolders() {
    // The build gives them from the layer table (layers.txt), in its order.
    static const std::vector<std::string> tops = [] {
        std::vector<std::string> v;
        std::string_view all = BUSYDAY_TOP_FOLDERS;
        for (size_t at = 0; at < all.size();) {
            // The last name has no comma after it, so the end of the text closes it: "a,b" gives
            // "a", then "b".
            size_t comma = std::min(all.find(',', at), all.size());
            v.emplace_back(all.substr(at, comma - at));
            at = comma + 1;
        }
        return v;
    }();
    return tops;
}

std::string sourceFolder(std::string_view file) {
    // The compiler may give the path from anywhere (absolute, or relative to the build folder):
    // the folder starts at the last part named as one of the tree's top folders.
    std::vector<std::string_view> parts;
    // The <= yields a last part even for an empty path, so the pop_back below always has something
    // to remove.
    for (size_t at = 0; at <= file.size();) {
        size_t slash = file.find_first_of("/\\", at);
        if (slash == std::string_view::npos) slash = file.size();
        parts.push_back(file.substr(at, slash - at));
        at = slash + 1;
    }
    parts.pop_back();  // the file's own name
    size_t from = 0;
    // Later matches overwrite earlier ones, so a folder of the same name above the tree does no
    // harm. With "platform" as a top folder, "/platform/src/platform/ui/Panel.h" gives
    // "platform/ui". Without a match the whole folder path is kept.
    for (size_t i = 0; i < parts.size(); ++i)
        for (auto& top : topFolders())
            if (parts[i] == top) from = i;
    std::string folder;
    for (size_t i = from; i < parts.size(); ++i) folder += (folder.empty() ? "" : "/") + std::string(parts[i]);
    return folder;
}
}  // namespace reflectdetail

const char* kindName(FieldKind k) {
    switch (k) {
    case FieldKind::Scene: return "scene data";
    case FieldKind::State: return "runtime state";
    case FieldKind::Internal: return "internal";
    }
    return "?";
}

namespace {
// The count is checked before any element is read, so callers may index up to minCount without a
// test.
std::vector<float> numbers(const Data& d, size_t minCount, size_t maxCount, const char* what) {
    if (d.kind != Data::Kind::Array || d.items.size() < minCount || d.items.size() > maxCount)
        reflectdetail::fail(std::string("expected ") + what + ", got " + d.toText());
    std::vector<float> v;
    for (auto& x : d.items) v.push_back(reflectdetail::floatNumber(x));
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
    // Alpha is optional and defaults to opaque. Since write gives four numbers, [1, 0, 0] comes
    // back as [1, 0, 0, 1].
    return {v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
}
Data Codec<Color>::write(const Color& c) {
    Data d = Data::array();
    for (float x : {c.r, c.g, c.b, c.a}) d.items.push_back(Data::ofNumber(x));
    return d;
}
