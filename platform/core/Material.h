#pragma once
// What a shape is drawn with. A shape names its material in scene data ("material":
// "Wallpaper"); every object that names the same material shares it for the whole run, so
// giving it another main texture changes all of them at once, wherever they are. Textures are
// patterns the renderer draws in code, named below. A material without a texture shows the
// shape's plain colour; with one, the texture tinted by that colour.
#include <array>
#include <memory>
#include <string>
#include <string_view>

class Texture {
public:
    static constexpr std::array<std::string_view, 8> kNames{"bricks", "tiles", "wood", "stripes",
                                                            "dots",   "checks", "stars", "grass"};
    Texture() = default;
    // The texture of that name, or none.
    static Texture named(std::string_view name);
    int index() const { return index_; }  // position in kNames, -1 for none
    std::string_view name() const { return index_ < 0 ? std::string_view() : kNames[static_cast<size_t>(index_)]; }
    explicit operator bool() const { return index_ >= 0; }
    bool operator==(const Texture&) const = default;

private:
    explicit Texture(int index) : index_(index) {}
    int index_ = -1;
};

class Material {
public:
    Material() = default;
    // The run's material of that name, made on first use.
    static Material named(const std::string& name);
    const std::string& name() const;
    Texture mainTexture() const { return state_ ? state_->mainTexture : Texture(); }
    void setMainTexture(Texture t);
    explicit operator bool() const { return state_ != nullptr; }
    bool operator==(const Material& o) const { return state_ == o.state_; }

private:
    struct State {
        std::string name;
        Texture mainTexture;
    };
    explicit Material(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};
