#pragma once
// Pass 1 of a scene build: objects, placements, shapes and components from scene data, with
// templates expanded and held to the limits of engine/core/InputLimits.h. Fields wait for
// pass 2 (SceneLibrary), so that a reference can point at any object of the scene.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "platform/core/Data.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

class SceneLibrary;

class ObjectBuilder {
public:
    struct PendingFields {
        Component* component;
        SceneObject* object;
        const Data* data;
    };

    ObjectBuilder(const ComponentRegistry& types, const SceneLibrary& library, const std::map<std::string, Template>* local)
        : types_(types), library_(library), local_(local) {}

    // One object and all below it; throws a DataError naming the object and the key.
    std::unique_ptr<SceneObject> make(const Data& raw, const std::string& parentPath, int depth);

    // Templates of the scene first, then the library's.
    Template templateOf(const std::string& name) const;
    // Why there is no usable template of that name.
    std::string missingTemplate(const std::string& name) const;

    std::vector<PendingFields> pending;

private:
    // The node with its template merged in; kept until the fields are read.
    const Data& expand(const Data& raw, const std::string& parentPath, int depth);
    // Counts a template body copied into the scene against the limit on expanded data.
    void countExpanded(const Data& body);
    void readKey(SceneObject& obj, const std::string& key, const Data& value);
    void readShape(Visual& v, const Data& value);
    void addComponents(SceneObject& obj, const std::string& path, const Data& value);

    const ComponentRegistry& types_;
    const SceneLibrary& library_;
    const std::map<std::string, Template>* local_;
    std::deque<Data> expanded_;
    std::unordered_map<const Data*, size_t> bodyBytes_;
    size_t objects_ = 0;
    size_t expandedBytes_ = 0;
};

