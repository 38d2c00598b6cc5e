#pragma once
// A sprite named by the scene data (an icon, a lock image, a background). The renderer looks
// the name up in its atlas; an unset sprite draws nothing.
#include <string>

#include "platform/core/Reflect.h"

struct Sprite {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

template <>
struct Codec<Sprite> {
    // A name, or null for no sprite.
    static Sprite read(const Data& d, Resolver& r) {
        if (d.isNull()) return {};
        return {Codec<std::string>::read(d, r)};
    }
    static Data write(const Sprite& s) { return s.empty() ? Data{} : Data::ofString(s.name); }
    static std::string typeName() { return "sprite"; }
};
