#pragma once
// Materials and textures as scene fields (apart from Material.h, which the scene object's
// shape needs without the field tables).
#include "platform/core/Material.h"
#include "platform/core/Reflect.h"

// In data: a texture's name, or null for none.
template <>
struct Codec<Texture> {
    static Texture read(const Data& d, Resolver&);
    static Data write(const Texture& t);
    static std::string typeName() { return "texture"; }
};

// In data: a material's name.
template <>
struct Codec<Material> {
    static Material read(const Data& d, Resolver&);
    static Data write(const Material& m);
    static std::string typeName() { return "material"; }
};
