/*
 * Extends a parsed scene with another file's data by editing the scene's Data tree in place.
 * applySceneAdditions checks the shape of both, runs appendItems for each entry, then adds the new
 * root objects. Failures come back as text, and entries applied before the failing one stay in the
 * tree, so a caller must not build the scene after an error.
 */
#include "engine/core/SceneAdditions.h"

#include <sstream>

namespace {
// Gives the first match as a pointer into d.members, which holds until that list grows.
Data* member(Data& d, const std::string& key) {
    for (auto& [k, v] : d.members)
        if (k == key) return &v;
    return nullptr;
}

// The object at a slash path of names among the scene's own objects (and their children).
Data* objectAt(Data& objects, const std::string& path) {
    // For Level/Door, the first round finds the root named Level and moves to its children, the
    // second finds Door there. An empty path has no parts and gives null.
    std::stringstream parts(path);
    std::string name;
    Data* level = &objects;
    Data* found = nullptr;
    while (std::getline(parts, name, '/')) {
        found = nullptr;
        if (!level || level->kind != Data::Kind::Array) return nullptr;
        for (Data& o : level->items) {
            const Data* n = o.find("name");
            if (n && n->kind == Data::Kind::String && n->text == name) {
                found = &o;
                break;
            }
        }
        if (!found) return nullptr;
        // May be null for an object without children; that matters just when another part of the
        // path follows.
        level = member(*found, "children");
    }
    return found;
}

std::string appendItems(Data& objects, const Data& entry, const std::string& at) {
    const Data* object = entry.find("object");
    const Data* type = entry.find("component");
    const Data* field = entry.find("field");
    const Data* items = entry.find("items");
    if (!object || object->kind != Data::Kind::String || !type || type->kind != Data::Kind::String || !field ||
        field->kind != Data::Kind::String || !items || items->kind != Data::Kind::Array)
        return at + ": needs \"object\", \"component\", \"field\" (names) and \"items\" (a list)";
    Data* target = objectAt(objects, object->text);
    if (!target) return at + ": the scene has no object " + object->text;
    Data* components = member(*target, "components");
    // The loop below does not stop at a match, so of two components with the same type the last is
    // taken.
    Data* component = nullptr;
    if (components && components->kind == Data::Kind::Array)
        for (Data& c : components->items)
            if (const Data* t = c.find("type"); t && t->text == type->text) component = &c;
    if (!component) return at + ": " + object->text + " has no component " + type->text;
    Data* list = member(*component, field->text);
    // A field the data leaves out starts as an empty list. The pointer is taken after the member
    // is added, since adding can move the members.
    if (!list) {
        component->members.emplace_back(field->text, Data::array());
        list = &component->members.back().second;
    }
    if (list->kind != Data::Kind::Array) return at + ": " + object->text + " " + type->text + "." + field->text + " is not a list";
    list->items.insert(list->items.end(), items->items.begin(), items->items.end());
    return "";
}
}  // namespace

std::string applySceneAdditions(Data& scene, const Data& additions, const std::string& file) {
    if (additions.kind != Data::Kind::Object) return file + ": an additions file holds one object";
    if (scene.kind != Data::Kind::Object) return "";  // the scene's own error is said when it builds
    Data* objects = member(scene, "objects");
    if (!objects) {
        scene.members.emplace_back("objects", Data::array());
        objects = &scene.members.back().second;
    }
    if (objects->kind != Data::Kind::Array) return "";
    // Keys are checked before anything is appended, so a misspelt key adds no items or objects.
    for (auto& [key, value] : additions.members) {
        if ((key != "objects" && key != "append") || value.kind != Data::Kind::Array)
            return file + ": \"" + key + "\" is not an additions key (\"objects\" and \"append\", each a list)";
    }
    // Appends first: they name the scene's own objects, never the ones added here.
    if (const Data* append = additions.find("append"))
        for (size_t i = 0; i < append->items.size(); ++i)
            if (std::string why = appendItems(*objects, append->items[i], file + ": append[" + std::to_string(i) + "]"); !why.empty())
                return why;
    if (const Data* more = additions.find("objects")) objects->items.insert(objects->items.end(), more->items.begin(), more->items.end());
    return "";
}
