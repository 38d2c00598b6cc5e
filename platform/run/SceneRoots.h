#pragma once
// The roots of the running scene, in the order the scene lists them (objects made later go
// after), its name, and lookups by tag, by type and by path. Objects come and go through
// Lifecycle, which keeps the index of tags and types as they do.
#include <memory>
#include <string>
#include <vector>

#include "platform/run/SceneIndex.h"

class SceneRoots {
public:
    SceneRoots();
    ~SceneRoots();
    SceneRoots(const SceneRoots&) = delete;
    SceneRoots& operator=(const SceneRoots&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::vector<std::unique_ptr<SceneObject>>& all() const { return roots_; }

    // The first active object with this tag, depth-first in scene order, or null.
    SceneObject* findWithTag(const std::string& tag) const;
    // The first component `test` accepts, depth-first in scene order (active objects only
    // unless asked), or null.
    Component* firstOfType(ComponentTest test, bool includeInactive) { return index_.firstOfType(roots_, test, includeInactive); }
    // Every component of the scene `test` accepts, inactive ones too, in no order.
    const std::vector<Component*>& allOf(ComponentTest test) { return index_.allOf(roots_, test); }
    SceneIndex& index() { return index_; }
    // "A/B/C" from a root by names, or null.
    SceneObject* findPath(const std::string& path) const { return findPathIn(roots_, path); }
    // The same among other roots (a scene being built).
    static SceneObject* findPathIn(const std::vector<std::unique_ptr<SceneObject>>& roots, const std::string& path);

private:
    friend class Lifecycle;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::string name_;
    SceneIndex index_;
};
