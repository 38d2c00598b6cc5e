/*
 * Traces one edited field back to the JSON that supplies it and changes that one key there. The
 * scene is parsed afresh, then the object path is followed name by name; each step keeps a stack
 * of layers, the placing node first and the template bodies beneath it after. From the last stack
 * one layer is chosen to take the edit, and its JSON path is applied to the text of its file.
 * Layers hold pointers into the parsed scene and into the template cache, so both must outlive
 * every stack built from them.
 */
#include "engine/core/SceneWriteBack.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "engine/core/InputLimits.h"
#include "engine/core/JsonData.h"
#include "engine/core/JsonPatch.h"
#include "engine/core/TextFile.h"

namespace {
// One file's part in building an object: its node there and the way to it.
struct Layer {
    std::string file;
    const Data* node;
    JsonPath path;
    std::string templateName;  // the template whose body this is ("" for a node of a file)
};

class Layers {
public:
    Layers(const SceneLibrary& library, const ParsedScene& scene) : library_(library), scene_(scene) {}

    // The node and the templates it instantiates, outermost first.
    void expand(const std::string& file, const Data& node, JsonPath path, std::vector<Layer>& out, int depth = 0,
                const std::string& templateName = "") {
        out.push_back({file, &node, path, templateName});
        const Data* t = node.find("template");
        // The depth limit ends templates that instantiate each other in a circle: depths 0 to 17
        // are pushed, so a chain stops at 18 layers.
        if (!t || t->kind != Data::Kind::String || depth > 16) return;
        if (const Data* body = templateBody(t->text)) {
            // A template in the scene's own data wins over a file of the same name, as in
            // templateBody; the two must agree, or the path would point into the wrong file.
            const bool local = scene_.data.find("templates") && scene_.data.find("templates")->find(t->text);
            expand(local ? scene_.file : library_.templateFile(t->text), *body,
                   local ? JsonPath{std::string("templates"), t->text} : JsonPath{}, out, depth + 1, t->text);
        }
    }

    // How often each template is instantiated in the scene's data and the templates it reaches.
    std::map<std::string, int> uses() {
        std::map<std::string, int> count;
        std::vector<const Data*> todo{&scene_.data};
        std::set<std::string> seen;
        while (!todo.empty()) {
            const Data* d = todo.back();
            todo.pop_back();
            if (const Data* t = d->find("template"); t && t->kind == Data::Kind::String) {
                // Each mention counts, but a body is walked only the first time, which also ends
                // circles. With A placed three times and one B inside A, A counts 3 and B counts
                // 1.
                ++count[t->text];
                if (seen.insert(t->text).second)
                    if (const Data* body = templateBody(t->text)) todo.push_back(body);
            }
            for (auto& item : d->items) todo.push_back(&item);
            // Bodies under the templates key are reached only through a mention, so one that
            // nothing instantiates adds no counts.
            for (auto& [key, value] : d->members)
                if (key != "templates") todo.push_back(&value);
        }
        return count;
    }

    // A node's name: its own, else the one its template gives.
    std::string nameOf(const std::string& file, const Data& node) {
        std::vector<Layer> chain;
        expand(file, node, {}, chain);
        for (const Layer& l : chain)
            if (const Data* n = l.node->find("name"); n && n->kind == Data::Kind::String) return n->text;
        return "";
    }

private:
    const Data* templateBody(const std::string& name) {
        if (const Data* local = scene_.data.find("templates"); local && local->find(name)) return local->find(name);
        return templateData(library_.templateFile(name));
    }
    const Data* templateData(const std::string& file) {
        if (file.empty()) return nullptr;
        auto it = parsed_.find(file);
        if (it == parsed_.end()) {
            std::string text, why;
            JsonResult j;
            if (readTextFile(file, limits::kSceneFileBytes, text, why) == FileRead::Ok) j = parseJson(text);
            // A failed read is kept too, so a file is tried once per Layers. The map never moves
            // its entries, which keeps the Data pointers in earlier layers good as more files are
            // added.
            it = parsed_.emplace(file, std::move(j)).first;
        }
        return it->second.ok ? &it->second.data : nullptr;
    }

    const SceneLibrary& library_;
    const ParsedScene& scene_;
    std::map<std::string, JsonResult> parsed_;
};

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at; (at = path.find('/', from)) != std::string::npos; from = at + 1) parts.push_back(path.substr(from, at - from));
    // The rest after the last slash, so there is at least one part even for an empty path and
    // names.front() is valid.
    parts.push_back(path.substr(from));
    return parts;
}

// Children named `name` of each layer, with their own layers, in override order.
std::vector<Layer> childLayers(Layers& layers, const std::vector<Layer>& of, const std::string& name) {
    std::vector<Layer> out;
    for (const Layer& l : of) {
        const Data* children = l.node->find("children");
        if (!children || children->kind != Data::Kind::Array) continue;
        for (size_t i = 0; i < children->items.size(); ++i) {
            const Data& child = children->items[i];
            if (layers.nameOf(l.file, child) != name) continue;
            JsonPath p = l.path;
            p.push_back(std::string("children"));
            p.push_back(i);
            layers.expand(l.file, child, p, out);
            // The first match in a layer is the one taken; a later sibling of the same name is not
            // reached. Other layers still add their own match.
            break;
        }
    }
    return out;
}

// Where the node lists the edited component (the typeIndex-th of its type).
std::optional<size_t> componentAt(const Data& node, const FieldEdit& edit) {
    const Data* components = node.find("components");
    if (!components || components->kind != Data::Kind::Array) return std::nullopt;
    int seen = 0;
    for (size_t i = 0; i < components->items.size(); ++i) {
        const Data* type = components->items[i].find("type");
        // seen grows only on entries of the right type: with typeIndex 1 the first match compares
        // 0 and is passed, the second compares 1 and is returned.
        if (type && type->text == edit.componentType && seen++ == edit.typeIndex) return i;
    }
    return std::nullopt;
}
bool listed(const Data& node, const FieldEdit& edit) { return componentAt(node, edit).has_value(); }

bool saveOver(const std::string& file, const std::string& text, std::string& why) {
    const std::string temporary = file + ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so a full disk shows up in the test below rather than after
        // the old file has been replaced.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            why = "cannot write " + temporary;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        std::remove(temporary.c_str());
        why = "cannot replace " + file;
        return false;
    }
    return true;
}
}  // namespace

WriteBack writeFieldBack(const SceneLibrary& library, const std::string& sceneName, const FieldEdit& edit) {
    WriteBack result;
    const ParsedScene scene = library.parse(sceneName);
    if (!scene.error.empty()) {
        result.why = scene.error;
        return result;
    }
    Layers layers(library, scene);
    const std::vector<std::string> names = split(edit.objectPath);
    // The roots: the scene's objects.
    std::vector<Layer> current;
    if (const Data* objects = scene.data.find("objects"); objects && objects->kind == Data::Kind::Array)
        for (size_t i = 0; i < objects->items.size(); ++i)
            if (layers.nameOf(scene.file, objects->items[i]) == names.front()) {
                layers.expand(scene.file, objects->items[i], {std::string("objects"), i}, current);
                break;
            }
    for (size_t n = 1; n < names.size() && !current.empty(); ++n) current = childLayers(layers, current, names[n]);
    if (current.empty()) {
        result.why = "no scene data gives the object " + edit.objectPath;
        return result;
    }
    // The object's own data: its node, or the body of a template only it instantiates. A template
    // other objects share keeps its data; the edit overrides it on this object alone.
    const std::map<std::string, int> uses = layers.uses();
    size_t own = 0;
    // Goes inward while the layer does not list the component and the next template has a single
    // use. For a scene node over Level (used once) over Base (used four times), with the component
    // in Base, own stops at 1 and the override goes into Level's body.
    while (own + 1 < current.size() && !listed(*current[own].node, edit) && uses.count(current[own + 1].templateName) &&
           uses.at(current[own + 1].templateName) == 1)
        ++own;
    const Layer& l = current[own];
    bool inherited = false;
    // Some deeper layer must list the component, otherwise an entry here would add a new component
    // instead of overriding one.
    for (size_t i = own + 1; i < current.size(); ++i) inherited = inherited || listed(*current[i].node, edit);
    if (!listed(*l.node, edit) && !inherited) {
        result.why = "no scene data gives " + edit.objectPath + " its " + edit.componentType;
        return result;
    }
    if (!listed(*l.node, edit) && edit.typeIndex > 0) {
        result.why = edit.objectPath + ": only the first " + edit.componentType + " a shared template gives can be overridden here";
        return result;
    }
    result.file = l.file;
    std::string text, why;
    if (readTextFile(l.file, limits::kSceneFileBytes, text, why) != FileRead::Ok) {
        result.why = l.file + ": " + why;
        return result;
    }
    JsonPath p = l.path;
    bool written;
    if (std::optional<size_t> at = componentAt(*l.node, edit)) {
        p.push_back(std::string("components"));
        p.push_back(*at);
        written = setJsonKey(text, p, edit.key, edit.value, why);
    } else {
        // The value is JSON text already and goes in as it is, so a string brings its own quotes.
        // Key speed with value 4 on a Mover gives {"type": "Mover", "speed": 4}.
        const std::string entry = "{\"type\": \"" + edit.componentType + "\", \"" + edit.key + "\": " + edit.value + "}";
        const Data* components = l.node->find("components");
        if (components && components->kind == Data::Kind::Array) {
            p.push_back(std::string("components"));
            written = appendJsonItem(text, p, entry, why);
        } else {
            written = setJsonKey(text, p, "components", "[" + entry + "]", why);
        }
    }
    // The file is replaced only once the text has been patched, so a failed patch leaves it
    // untouched.
    if (!written || !saveOver(l.file, text, why)) {
        result.why = l.file + ": " + why;
        return result;
    }
    result.ok = true;
    return result;
}
