#pragma once
// An object of the loaded scene. The engine owns every object and component; game code holds
// raw pointers only within a call and checked Refs across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Data.h"
#include "platform/core/Material.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class SceneObject;

// Hears when an object's local pose is set: the physics back end watches the objects its
// colliders hang on, so that a step looks only at what moved. Told once per object until the
// object's note is cleared. The watcher's number for the object rides along with it.
class PoseWatcher {
public:
    virtual void poseSet(SceneObject& o) = 0;

protected:
    ~PoseWatcher() = default;
};

// What the renderer draws for an object: a primitive shape with a size and a colour, and the
// material it shares with other shapes (none: plain colour).
struct Visual {
    enum class Shape { None, Box, Sphere, Capsule, Cylinder, Plane };
    Shape shape = Shape::None;
    Vec3 size{1, 1, 1};
    Color color{};
    Material material;
    // Off for what lies flat on the ground (lawns, roads, floors): its shadow would fall under it.
    bool castsShadow = true;
};

class SceneObject {
public:
    explicit SceneObject(std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t);
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation creates and enables what it wakes at once, inside this call.
    void SetActive(bool on);

    SceneObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    SceneObject* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    SceneObject* findChild(const std::string& name) const;
    size_t siblingIndex() const;
    std::string path() const;  // from the scene root, "A/B/C"

    // Placement: local values relative to the parent; world values through the parent chain.
    Vec3 localPosition() const { return localPos_; }
    Quat localRotation() const { return localRot_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        notePose();
    }
    void setLocalRotation(Quat q) {
        localRot_ = q.normalized();
        notePose();
    }
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(Vec3 p);
    void setRotation(Quat q);
    void setPositionAndRotation(Vec3 p, Quat q) { setPosition(p); setRotation(q); }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    Vec3 forward() const { return rotation() * Vec3::forward(); }

    void watchPose(PoseWatcher* w, uint32_t number) {
        poseWatcher_ = w;
        poseNumber_ = number;
    }
    const PoseWatcher* poseWatcher() const { return poseWatcher_; }
    uint32_t poseNumber() const { return poseNumber_; }
    void clearPoseNote() { poseNoted_ = false; }

    Visual& visual() { return visual_; }
    const Visual& visual() const { return visual_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // This object first, then its descendants depth-first; active ones only unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* AddComponent() {
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    void attach(std::unique_ptr<Component> c);
    void addChild(std::unique_ptr<SceneObject> child);
    // Moves this object, as the last child, under `parent` (null: among the scene's roots),
    // keeping where it stands in the world; it shows or hides with its new parent. An object
    // never goes under itself or its own descendants: that writes an error line and returns false.
    bool setParent(SceneObject* parent);

    // Calls the named operation on each component that has one; no receiver, no effect.
    void SendMessage(const std::string& operation, const Data* argument = nullptr);

    bool removalPending() const { return removalPending_; }
    Life* lifeToken() const { return life_.life(); }
    uint64_t orderKey() const { return order_; }

private:
    friend class Lifecycle;
    friend class SceneIndex;
    void propagateActive(bool parentActive);
    void notePose() {
        if (poseWatcher_ && !poseNoted_) {
            poseNoted_ = true;
            poseWatcher_->poseSet(*this);
        }
    }

    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // false until the object is part of a running scene
    bool inScene_ = false;
    bool removalPending_ = false;
    bool indexed_ = false;  // in the scene's lookups: part of the live tree
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPos_{};
    Quat localRot_{};
    Visual visual_{};
    PoseWatcher* poseWatcher_ = nullptr;
    uint32_t poseNumber_ = 0;
    bool poseNoted_ = false;
    uint64_t order_ = 0;
    LifeOwner life_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

// The one active object with this tag (the first in scene order), or null.
SceneObject* FindWithTag(const std::string& tag);
// The running scene's root objects, in scene order.
std::vector<SceneObject*> SceneRootObjects();
// The first component of this type in the running scene, depth-first through the roots in scene
// order (active objects only unless asked), or null.
using ComponentTest = bool (*)(const Component&);
namespace scenedetail {
Component* firstOfType(ComponentTest test, bool includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    ComponentTest test = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    return dynamic_cast<T*>(scenedetail::firstOfType(test, includeInactive));
}
// Removes the object with its children at the end of the frame; its sequences run until then.
void Remove(SceneObject* object);
