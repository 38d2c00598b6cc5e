#include "engine/core/SceneLibrary.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <unordered_map>

#include "engine/core/InputLimits.h"
#include "engine/core/JsonData.h"
#include "engine/core/TextFile.h"
#include "platform/core/MaterialFields.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneResolver.h"
#include "platform/run/Run.h"

namespace fs = std::filesystem;

namespace {
// Merges an instance's keys over its template's body: scalar keys replace; components merge
// their fields with the first template component of the same type (others are appended);
// children merge with the template child of the same name (others are appended).
Data mergeOver(const Data& base, const Data& over) {
    Data out = base;
    for (auto& [key, value] : over.members) {
        if (key == "template") continue;
        Data* mine = nullptr;
        for (auto& [k, v] : out.members)
            if (k == key) mine = &v;
        if (key == "components" && mine && value.kind == Data::Kind::Array && mine->kind == Data::Kind::Array) {
            std::vector<bool> used(mine->items.size());
            for (auto& oc : value.items) {
                const Data* t = oc.find("type");
                bool merged = false;
                for (size_t i = 0; t && i < mine->items.size(); ++i) {
                    const Data* bt = mine->items[i].find("type");
                    if (!used[i] && bt && bt->text == t->text) {
                        mine->items[i] = mergeOver(mine->items[i], oc);
                        used[i] = merged = true;
                        break;
                    }
                }
                if (!merged) mine->items.push_back(oc);
            }
        } else if (key == "children" && mine && value.kind == Data::Kind::Array && mine->kind == Data::Kind::Array) {
            for (auto& oc : value.items) {
                const Data* n = oc.find("name");
                bool merged = false;
                for (auto& bc : mine->items) {
                    const Data* bn = bc.find("name");
                    if (n && bn && bn->text == n->text && !oc.find("template")) {
                        bc = mergeOver(bc, oc);
                        merged = true;
                        break;
                    }
                }
                if (!merged) mine->items.push_back(oc);
            }
        } else if (mine) {
            *mine = value;
        } else {
            out.members.emplace_back(key, value);
        }
    }
    return out;
}

Visual::Shape shapeNamed(const std::string& s, bool& ok) {
    ok = true;
    if (s == "box") return Visual::Shape::Box;
    if (s == "sphere") return Visual::Shape::Sphere;
    if (s == "capsule") return Visual::Shape::Capsule;
    if (s == "cylinder") return Visual::Shape::Cylinder;
    if (s == "plane") return Visual::Shape::Plane;
    ok = false;
    return Visual::Shape::None;
}

// Roughly the memory a value takes: what one more copy of a template body costs.
size_t dataBytes(const Data& d) {
    size_t n = sizeof(Data) + d.text.size();
    for (auto& item : d.items) n += dataBytes(item);
    for (auto& [key, value] : d.members) n += key.size() + dataBytes(value);
    return n;
}

std::string under(const std::string& parentPath) { return "under " + (parentPath.empty() ? "the root" : parentPath); }

// A path too long to read whole shows its ends.
std::string shortPath(const std::string& path) {
    std::vector<size_t> slashes;
    for (size_t i = 0; i < path.size(); ++i)
        if (path[i] == '/') slashes.push_back(i);
    if (slashes.size() < 8) return path;
    return path.substr(0, slashes[1]) + "/…" + path.substr(slashes[slashes.size() - 2]);
}

// Placements and shapes hold no references.
struct NoReferences : Resolver {
    SceneObject* object(const std::string& p) override { throw DataError{"no object at " + p}; }
    Template templateNamed(const std::string& n) override { throw DataError{"no template named " + n}; }
};

// Pass 1 of a build: objects, placements, shapes and components, templates expanded. Fields
// wait for pass 2, so that a reference can point at any object of the scene.
class ObjectBuilder {
public:
    struct PendingFields {
        Component* component;
        SceneObject* object;
        const Data* data;
    };

    ObjectBuilder(const ComponentRegistry& types, const SceneLibrary& library, const std::map<std::string, Template>* local)
        : types_(types), library_(library), local_(local) {}

    std::unique_ptr<SceneObject> make(const Data& raw, const std::string& parentPath, int depth);

    Template templateOf(const std::string& name) const {
        if (local_) {
            auto it = local_->find(name);
            if (it != local_->end()) return it->second;
        }
        return library_.findTemplate(name);
    }
    std::string missingTemplate(const std::string& name) const {
        const std::string* why = local_ && local_->count(name) ? nullptr : library_.templateError(name);
        return why ? "template " + name + " is refused (" + *why + ")" : "no template named " + name;
    }

    std::vector<PendingFields> pending;

private:
    // The node with its template merged in; kept until the fields are read.
    const Data& expand(const Data& raw, const std::string& parentPath, int depth);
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

const Data& ObjectBuilder::expand(const Data& raw, const std::string& parentPath, int depth) {
    const Data* t = raw.find("template");
    if (!t) return raw;
    if (t->kind != Data::Kind::String) throw DataError{under(parentPath) + ": \"template\" must be a text"};
    Template tpl = templateOf(t->text);
    if (!tpl) throw DataError{under(parentPath) + ": " + missingTemplate(t->text)};
    if (depth > 32) throw DataError{"templates nest too deep at " + t->text};
    if (tpl.body()->find("template")) throw DataError{"template " + t->text + " is itself an instance; templates do not chain"};
    auto [bytes, fresh] = bodyBytes_.try_emplace(tpl.body(), 0);
    if (fresh) bytes->second = dataBytes(*tpl.body());
    expandedBytes_ += bytes->second;
    if (expandedBytes_ > limits::kSceneExpandedBytes)
        throw DataError{"templates expand to more than " + std::to_string(limits::kSceneExpandedBytes >> 20) + " MB of data"};
    expanded_.push_back(mergeOver(*tpl.body(), raw));
    return expanded_.back();
}

std::unique_ptr<SceneObject> ObjectBuilder::make(const Data& raw, const std::string& parentPath, int depth) {
    if (raw.kind != Data::Kind::Object) throw DataError{under(parentPath) + ": an object must be {…}"};
    const Data& node = expand(raw, parentPath, depth);
    const Data* nameD = node.find("name");
    if (!nameD || nameD->kind != Data::Kind::String || nameD->text.empty())
        throw DataError{under(parentPath) + ": an object needs a \"name\""};
    const std::string path = parentPath.empty() ? nameD->text : parentPath + "/" + nameD->text;
    if (depth >= limits::kObjectDepth)
        throw DataError{"object " + shortPath(path) + ": objects nest deeper than " + std::to_string(limits::kObjectDepth) + " levels"};
    if (++objects_ > limits::kSceneObjects)
        throw DataError{"more than " + std::to_string(limits::kSceneObjects) + " objects, templates expanded"};
    auto obj = std::make_unique<SceneObject>(nameD->text);
    for (auto& [key, value] : node.members) {
        if (key == "name" || key == "template") continue;
        if (key == "components") {
            addComponents(*obj, path, value);
        } else if (key == "children") {
            if (value.kind != Data::Kind::Array) throw DataError{"object " + path + ": children: expected a list, got " + value.toText()};
            for (auto& child : value.items) obj->addChild(make(child, path, depth + 1));
        } else {
            try {
                readKey(*obj, key, value);
            } catch (const DataError& e) {
                throw DataError{"object " + path + ": " + e.message};
            }
        }
    }
    return obj;
}

// One key of an object other than its components and children; errors name the key.
void ObjectBuilder::readKey(SceneObject& obj, const std::string& key, const Data& value) {
    if (key == "shape") return readShape(obj.visual(), value);
    if (key != "tag" && key != "active" && key != "position" && key != "rotation") throw DataError{"unknown key \"" + key + "\""};
    NoReferences none;
    try {
        if (key == "tag")
            obj.setTag(reflectdetail::text(value));
        else if (key == "active")
            obj.SetActive(Codec<bool>::read(value, none));
        else if (key == "position")
            obj.setLocalPosition(Codec<Vec3>::read(value, none));
        else
            obj.setLocalRotation(Quat::euler(Codec<Vec3>::read(value, none)));
    } catch (const DataError& e) {
        throw DataError{key + ": " + e.message};
    }
}

void ObjectBuilder::readShape(Visual& v, const Data& value) {
    if (value.kind != Data::Kind::Object) throw DataError{"shape: expected {kind, size, color, material}, got " + value.toText()};
    NoReferences none;
    for (auto& [key, part] : value.members) {
        try {
            if (key == "kind") {
                bool ok;
                v.shape = shapeNamed(part.kind == Data::Kind::String ? part.text : "", ok);
                if (!ok) throw DataError{"expected box, sphere, capsule, cylinder or plane, got " + part.toText()};
            } else if (key == "size") {
                v.size = Codec<Vec3>::read(part, none);
            } else if (key == "color") {
                v.color = Codec<Color>::read(part, none);
            } else if (key == "material") {
                v.material = Codec<Material>::read(part, none);
            } else {
                throw DataError{"unknown key"};
            }
        } catch (const DataError& e) {
            throw DataError{"shape." + key + ": " + e.message};
        }
    }
}

void ObjectBuilder::addComponents(SceneObject& obj, const std::string& path, const Data& value) {
    if (value.kind != Data::Kind::Array) throw DataError{"object " + path + ": components: expected a list, got " + value.toText()};
    for (auto& c : value.items) {
        const Data* type = c.find("type");
        if (!type || type->kind != Data::Kind::String) throw DataError{"object " + path + ": a component needs a \"type\""};
        const TypeInfo* info = types_.find(type->text);
        if (!info || !info->create) throw DataError{"object " + path + ": unknown component type " + type->text};
        auto comp = info->create();
        Component* made = comp.get();
        obj.attach(std::move(comp));
        pending.push_back({made, &obj, &c});
    }
}
}  // namespace

SceneLibrary::SceneLibrary(const ComponentRegistry& types, std::vector<std::string> folders)
    : types_(types), folders_(std::move(folders)) {
    loadTemplates();
}

void SceneLibrary::loadTemplates() {
    // Earlier folders win: a test folder can replace a shipped template.
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
        fs::path dir = fs::path(*it) / "templates";
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            const std::string name = f.stem().string();
            std::string text, why;
            FileRead read = readTextFile(f.string(), limits::kSceneFileBytes, text, why);
            if (read == FileRead::Missing) continue;
            if (read == FileRead::Refused) {
                templates_.erase(name);
                refused_[name] = f.string() + ": " + why;
                continue;
            }
            addTemplate(name, f.string(), text);
        }
    }
    for (auto& [name, why] : refused_) unreported_.push_back(why);
}

void SceneLibrary::addTemplate(const std::string& name, const std::string& file, const std::string& text) {
    JsonResult j = parseJson(text);
    std::string why = !j.ok ? j.error : j.data.kind != Data::Kind::Object ? "a template file holds one object" : "";
    if (!why.empty()) {
        templates_.erase(name);
        refused_[name] = file + ": " + why;
        return;
    }
    refused_.erase(name);
    templates_[name] = Template(name, std::make_shared<Data>(std::move(j.data)));
}

Template SceneLibrary::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? Template{} : it->second;
}

const std::string* SceneLibrary::templateError(const std::string& name) const {
    auto it = refused_.find(name);
    return it == refused_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneLibrary::takeTemplateErrors() { return std::exchange(unreported_, {}); }

std::vector<std::string> SceneLibrary::sceneNames() const {
    std::vector<std::string> names;
    for (auto& folder : folders_) {
        std::error_code ec;
        for (auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

ParsedScene SceneLibrary::parse(const std::string& sceneName) const {
    if (sceneName.empty() || sceneName.find('/') != std::string::npos || sceneName.find("..") != std::string::npos) {
        ParsedScene p;
        p.name = sceneName;
        p.error = "scene \"" + sceneName + "\": not a scene name";
        return p;
    }
    for (auto& folder : folders_) {
        const std::string file = (fs::path(folder) / (sceneName + ".json")).string();
        std::string text, why;
        FileRead read = readTextFile(file, limits::kSceneFileBytes, text, why);
        if (read == FileRead::Missing) continue;
        if (read == FileRead::Ok) return parseText(sceneName, file, text);
        ParsedScene p;
        p.name = sceneName;
        p.file = file;
        p.error = file + ": " + why;
        return p;
    }
    ParsedScene p;
    p.name = sceneName;
    p.error = "scene \"" + sceneName + "\": no file " + sceneName + ".json in the scene folders";
    return p;
}

ParsedScene SceneLibrary::parseText(const std::string& sceneName, const std::string& file, const std::string& text) {
    ParsedScene p;
    p.name = sceneName;
    p.file = file;
    JsonResult j = parseJson(text);
    if (j.ok)
        p.data = std::move(j.data);
    else
        p.error = file + ": " + j.error;
    return p;
}

SceneBuild SceneLibrary::build(const ParsedScene& scene, Run& run) {
    SceneBuild b;
    if (!scene.error.empty()) { b.error = scene.error; return b; }
    const Data& d = scene.data;
    if (d.kind != Data::Kind::Object) { b.error = scene.file + ": a scene file holds one object"; return b; }
    std::map<std::string, Template> local;
    std::vector<const Data*> nodes;
    for (auto& [key, value] : d.members) {
        if (key == "templates") {
            if (value.kind != Data::Kind::Object) { b.error = scene.file + ": \"templates\" must be an object"; return b; }
            for (auto& [n, body] : value.members) local[n] = Template(n, std::make_shared<Data>(body));
        } else if (key == "objects") {
            if (value.kind != Data::Kind::Array) { b.error = scene.file + ": \"objects\" must be a list"; return b; }
            for (auto& o : value.items) nodes.push_back(&o);
        } else {
            b.error = scene.file + ": unknown key \"" + key + "\"";
            return b;
        }
    }
    // A scene's references name its own objects: the scene it replaces is about to go.
    return buildNodes(nodes, scene.file, run, &local, false);
}

SceneBuild SceneLibrary::instantiate(const Template& t, Run& run) {
    return buildNodes({t.body()}, "template " + t.name(), run, nullptr, true);
}

SceneBuild SceneLibrary::buildNodes(const std::vector<const Data*>& nodes, const std::string& file, Run& run,
                                    const std::map<std::string, Template>* local, bool alsoInRun) {
    SceneBuild out;
    ObjectBuilder objects(types_, *this, local);
    try {
        for (const Data* n : nodes) out.roots.push_back(objects.make(*n, "", 0));
    } catch (const DataError& e) {
        out.roots.clear();
        out.error = file + ": " + e.message;
        return out;
    }

    // Pass 2: fields, with references resolved inside the new objects first, then in the run.
    struct BuildResolver : Resolver {
        const std::vector<std::unique_ptr<SceneObject>>& roots;
        Run& run;
        bool alsoInRun;
        const ObjectBuilder& objects;
        BuildResolver(const std::vector<std::unique_ptr<SceneObject>>& r, Run& rn, bool inRun, const ObjectBuilder& b)
            : roots(r), run(rn), alsoInRun(inRun), objects(b) {}
        SceneObject* object(const std::string& path) override {
            if (path == "." || path.rfind("./", 0) == 0) {
                SceneResolver rel(run);
                rel.self = self;
                return rel.object(path);
            }
            if (SceneObject* o = SceneRoots::findPathIn(roots, path)) return o;
            if (alsoInRun)
                if (SceneObject* o = run.scene().findPath(path)) return o;
            throw DataError{"no object at " + path};
        }
        Template templateNamed(const std::string& name) override {
            Template t = objects.templateOf(name);
            if (!t) throw DataError{objects.missingTemplate(name)};
            return t;
        }
    } resolver(out.roots, run, alsoInRun, objects);

    for (auto& p : objects.pending) {
        resolver.self = p.object;
        const std::string& type = p.component->typeName();
        const TypeInfo& info = p.component->typeInfo();
        for (auto& [key, value] : p.data->members) {
            if (key == "type") continue;
            try {
                if (key == "enabled") {
                    p.component->setEnabled(Codec<bool>::read(value, resolver));
                    continue;
                }
                const FieldInfo* f = info.field(key);
                if (!f) throw DataError{"unknown field"};
                if (f->kind != FieldKind::Scene)
                    throw DataError{std::string("the field is ") + kindName(f->kind) + " and cannot be set in scene data"};
                f->read(*p.component, value, resolver);
            } catch (const DataError& e) {
                out.error = file + ": object " + p.object->path() + ": " + type + "." + key + ": " + e.message;
                out.roots.clear();
                return out;
            }
        }
        for (auto& f : info.fields)
            if (f.bind) f.bind(*p.component);
    }
    return out;
}
