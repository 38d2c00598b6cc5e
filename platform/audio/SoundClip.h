#pragma once
// A sound clip by name. Scene data names it ("Click"); the audio back end knows how it sounds.
// An unset clip has no name and plays nothing.
#include <string>

#include "platform/core/Reflect.h"

struct SoundClip {
    std::string name;
    explicit operator bool() const { return !name.empty(); }
    bool operator==(const SoundClip&) const = default;
};

// In data: the clip's name, or null (or "") for none.
template <>
struct Codec<SoundClip> {
    static SoundClip read(const Data& d, Resolver&) {
        if (d.isNull()) return {};
        return {reflectdetail::text(d)};
    }
    static Data write(const SoundClip& c) { return c ? Data::ofString(c.name) : Data{}; }
    static std::string typeName() { return "sound clip"; }
};
