/*
 * Looks up textures and materials by name and converts both to and from scene data. A texture is
 * just an index into a fixed list, whereas a material is a handle to state shared through a map
 * that belongs to the run.
 */
#include "platform/core/MaterialFields.h"

#include <map>

#include "platform/core/RunStatic.h"

Texture Texture::named(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return Texture(static_cast<int>(i));
    return {};
}

Material Material::named(const std::string& name) {
    // The run keeps its materials, as a class-wide field, across scene loads.
    static RunStatic<std::map<std::string, std::shared_ptr<State>>> states;
    // slot refers into the map, so filling it below is what makes the next call with this name
    // return the same state.
    std::shared_ptr<State>& slot = states.get()[name];
    if (!slot) slot = std::make_shared<State>(State{name, {}});
    return Material(slot);
}

const std::string& Material::name() const {
    // name() returns a reference, so an unset material needs an empty string that outlives the
    // call.
    static const std::string none;
    return state_ ? state_->name : none;
}

void Material::setMainTexture(Texture t) {
    if (state_) state_->mainTexture = t;
}

Texture Codec<Texture>::read(const Data& d, Resolver&) {
    if (d.isNull()) return {};
    const std::string& name = reflectdetail::text(d);
    Texture t = Texture::named(name);
    // Only null means no texture: an empty or unknown name fails, and for an unknown one the
    // message lists the valid names.
    if (!t) {
        std::string all;
        for (auto n : Texture::kNames) all += (all.empty() ? "" : ", ") + std::string(n);
        reflectdetail::fail("no texture named " + name + " (textures: " + all + ")");
    }
    return t;
}

Data Codec<Texture>::write(const Texture& t) { return t ? Data::ofString(std::string(t.name())) : Data{}; }

Material Codec<Material>::read(const Data& d, Resolver&) {
    const std::string& name = reflectdetail::text(d);
    if (name.empty()) reflectdetail::fail("a material needs a name");
    return Material::named(name);
}

Data Codec<Material>::write(const Material& m) { return m ? Data::ofString(m.name()) : Data{}; }
