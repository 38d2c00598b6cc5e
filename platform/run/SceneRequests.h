#pragma once
// Scene changes asked for by name, and the engine's factory that builds objects and loads
// scenes in the background. A request made during a frame takes effect at the next frame's
// start; of several in one frame the last decides.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/Math.h"
#include "platform/core/Scenes.h"
#include "platform/core/Template.h"

class SceneObject;

// What the engine provides to the run: building objects from templates and loading scenes.
class SceneFactory {
public:
    virtual ~SceneFactory() = default;
    virtual SceneObject* instantiate(const Template& t, SceneObject* parent, Vec3 position, Quat rotation) = 0;
    virtual std::shared_ptr<const BackgroundLoad> loadInBackground(const std::string& scene) = 0;
    // A scene's data, unbuilt; null with `error` set when it does not read.
    virtual Data sceneData(const std::string& scene, std::string& error) = 0;
};

class SceneRequests {
public:
    void request(const std::string& name) { frameRequest_ = name; }
    // Between frames (playtests, start-up): the next frame's first step loads this scene.
    void loadAtNextFrame(const std::string& name) {
        pending_ = name;
        frameRequest_.reset();
    }
    // The frame's end: its last request waits for the next frame.
    void endFrame() {
        if (frameRequest_) pending_ = std::exchange(frameRequest_, std::nullopt);
    }
    // The next frame's first step: what to load, if anything.
    std::optional<std::string> takePending() { return std::exchange(pending_, std::nullopt); }
    // A scene is to load at the next frame's first step.
    bool loading() const { return pending_.has_value(); }

    void setFactory(SceneFactory* f) { factory_ = f; }
    SceneFactory* factory() const { return factory_; }

private:
    std::optional<std::string> frameRequest_, pending_;
    SceneFactory* factory_ = nullptr;
};
