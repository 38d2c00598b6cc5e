#pragma once
// Scene requests by name. A foreground request takes effect at the start of the next frame; of
// several in one frame the last decides. A background load reports progress 0…1 and done, and
// activates its scene as soon as it is loaded.
#include <memory>
#include <string>

#include "platform/core/Data.h"

struct BackgroundLoad {
    std::string scene;
    float progress = 0;
    bool done = false;
};

class SceneLoadHandle {
public:
    SceneLoadHandle() = default;
    explicit SceneLoadHandle(std::shared_ptr<const BackgroundLoad> l) : load_(std::move(l)) {}
    float progress() const { return load_ ? load_->progress : 0.0f; }
    bool isDone() const { return load_ && load_->done; }

private:
    std::shared_ptr<const BackgroundLoad> load_;
};

namespace Scenes {
void Load(const std::string& name);
SceneLoadHandle LoadInBackground(const std::string& name);
const std::string& activeName();
// Another scene's data as the scene folders give it, without building it: how the level select
// counts the play scene's levels. Null (after an error line) when the scene does not read.
Data Peek(const std::string& name);
}  // namespace Scenes
