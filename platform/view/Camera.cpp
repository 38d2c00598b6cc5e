/*
 * Keeps a shared list of enabled cameras, from which view() picks by depth, while main() ignores
 * that list and goes by tag.
 */
#include "platform/view/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/RunStatic.h"
#include "platform/core/SceneObject.h"

namespace {
// The cameras that are active and enabled, kept by their enable and disable calls.
RunStatic<std::vector<Ref<Camera>>> liveCameras;
}  // namespace

void Camera::describe(Describe<Camera>& d) {
    d.field("depth", &Camera::depth, "of the enabled cameras, the one of highest depth is the view drawn")
        .field("fieldOfView", &Camera::fieldOfView, "vertical field of view in degrees");
}

void Camera::onEnable() { liveCameras.get().emplace_back(this); }

void Camera::onDisable() {
    auto& cams = liveCameras.get();
    // Null references left in the list go out in the same pass.
    std::erase_if(cams, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

Camera* Camera::view() {
    Camera* best = nullptr;
    for (auto& ref : liveCameras.get()) {
        Camera* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // With depths 0, 1, 1 and order keys 5, 9, 7, the camera with key 7 wins.
        if (!best || c->depth > best->depth || (c->depth == best->depth && c->orderKey() < best->orderKey())) best = c;
    }
    return best;
}

Camera* Camera::main() {
    SceneObject* o = FindWithTag("MainCamera");
    if (!o) return nullptr;
    // Looks only at the tagged object's own components, not its children, and passes over disabled
    // cameras.
    for (auto& c : o->components())
        if (auto* cam = dynamic_cast<Camera*>(c.get()); cam && cam->enabled()) return cam;
    return nullptr;
}
