#pragma once
// A scene object template (a shared part such as a checkpoint, a fader or a particle burst):
// scene data that can be instantiated into the running scene.
#include <memory>
#include <string>

#include "platform/core/Data.h"
#include "platform/core/Math.h"

class SceneObject;

class Template {
public:
    Template() = default;
    Template(std::string name, std::shared_ptr<const Data> body) : name_(std::move(name)), body_(std::move(body)) {}
    const std::string& name() const { return name_; }
    const Data* body() const { return body_.get(); }
    explicit operator bool() const { return body_ != nullptr; }

private:
    std::string name_;
    std::shared_ptr<const Data> body_;
};

// Creates the template's objects under `parent` (the scene root when null) at a world pose; the
// new objects run their creation at once when active. Returns null after one error line when
// the template is empty or its data is bad.
SceneObject* Instantiate(const Template& t, Vec3 position, Quat rotation, SceneObject* parent = nullptr);
