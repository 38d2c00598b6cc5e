/*
 * Turns scene and template JSON into object trees. The constructor loads the templates from the
 * folders; parse() reads one scene file into plain data, and build() checks its top level and
 * passes the object nodes to buildNodes(), as instantiate() does with a template's body.
 * buildNodes() first expands templates and creates objects and components, then reads the
 * component fields once the whole tree exists. Inside it, bad data travels as a thrown DataError
 * and comes out as error text in a result without roots.
 */
#include "engine/core/SceneLibrary.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/JsonData.h"
#include "platform/core/MaterialFields.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneResolver.h"
#include "platform/run/Run.h"

namespace fs = std::filesystem;

namespace {
// Templates one instance may chain through: far above real data, and it ends a cycle.
constexpr int kTemplateChain = 16;

// Leaves `out` alone when the file cannot be opened; parse() takes that false as a cue to try the
// next folder.
bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Merges an instance's keys over its template's body: scalar keys replace; a shape merges its
// keys (a colour alone recolours the part); components merge their fields with the first
// template component of the same type (others are appended); children merge with the template
// child of the same name (others are appended).
Data mergeOver(Data out, const Data& over) {
    for (auto& [key, value] : over.members) {
        // The overlay's "template" key is not copied, so one found in the result belongs to `out`.
        // The chain loop in buildNodes() needs this to step from a template to its base and to
        // stop at one without a base.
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
                        // The merge recurses, so a single field can be overridden: {type: T,
                        // speed: 2, range: 5} under an instance's {type: T, speed: 3} gives speed
                        // 3 and range 5.
                        mine->items[i] = mergeOver(std::move(mine->items[i]), oc);
                        used[i] = merged = true;
                        break;
                    }
                }
                // A component without a "type" also lands here, and pass 1 then refuses it.
                if (!merged) mine->items.push_back(oc);
            }
        } else if (key == "children" && mine && value.kind == Data::Kind::Array && mine->kind == Data::Kind::Array) {
            for (auto& oc : value.items) {
                const Data* n = oc.find("name");
                bool merged = false;
                for (auto& bc : mine->items) {
                    const Data* bn = bc.find("name");
                    // A child that names a template is appended even if the name matches, because
                    // merging would drop its "template" key. The template's own child may name
                    // one: that key stays in `bc`, and pass 1 expands it with the overrides
                    // already in place.
                    if (n && bn && bn->text == n->text && !oc.find("template")) {
                        bc = mergeOver(std::move(bc), oc);
                        merged = true;
                        break;
                    }
                }
                if (!merged) mine->items.push_back(oc);
            }
        } else if (key == "shape" && mine && value.kind == Data::Kind::Object && mine->kind == Data::Kind::Object) {
            *mine = mergeOver(std::move(*mine), value);
        } else if (mine) {
            *mine = value;
        } else {
            // New keys go to the end, so the template's keys keep their order, which is the order
            // pass 1 handles them in.
            out.members.emplace_back(key, value);
        }
    }
    return out;
}

// `ok` is what tells an unknown name apart; the None returned with it is a filler that pass 1
// refuses.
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
}  // namespace

// A component made in pass 1 whose fields are still unread. All three pointers are borrowed: the
// object tree owns the component and the object, and `data` points into the caller's nodes or into
// a merged body in `expanded`.
struct SceneLibrary::PendingFields {
    Component* component;
    SceneObject* object;
    const Data* data;
};

SceneLibrary::SceneLibrary(const ComponentRegistry& types, std::vector<std::string> folders)
    : types_(types), folders_(std::move(folders)) {
    // A failed load does not throw here: the text is kept, and build() refuses scenes with it.
    templateError_ = loadTemplates();
}

std::string SceneLibrary::loadTemplates() {
    // Earlier folders win: a test folder can replace a shipped template.
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
        fs::path dir = fs::path(*it) / "templates";
        std::error_code ec;
        // A folder without templates is no error.
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path());
        // Directory order is unspecified; sorting makes the first bad file, which ends the load,
        // the same one each time.
        std::sort(files.begin(), files.end());
        for (auto& f : files) {
            std::string text;
            if (!readFile(f, text)) return f.string() + ": cannot read";
            JsonResult j = parseJson(text);
            if (!j.ok) return f.string() + ": " + j.error;
            if (j.data.kind != Data::Kind::Object) return f.string() + ": a template file holds one object";
            std::string name = f.stem().string();
            // The file stem is the name, so door.json becomes "door". Assignment matters: folders
            // are walked from last to first, and an earlier folder's door.json must overwrite the
            // one already stored.
            templates_[name] = Template(name, std::make_shared<Data>(std::move(j.data)));
        }
    }
    return {};
}

// An unknown name gives an empty Template, which callers test for before using its body.
Template SceneLibrary::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? Template{} : it->second;
}

std::vector<std::string> SceneLibrary::sceneNames() const {
    std::vector<std::string> names;
    for (auto& folder : folders_) {
        std::error_code ec;
        // A folder that cannot be opened sets `ec` and yields an empty range, so it adds no names.
        for (auto& e : fs::directory_iterator(folder, ec))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    }
    // unique() drops only neighbouring duplicates, so the sort has to come first. A scene present
    // in two folders is listed once.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

ParsedScene SceneLibrary::parse(const std::string& sceneName) const {
    ParsedScene p;
    p.name = sceneName;
    // A scene name is a bare file stem; a slash or ".." would let the joined path leave the scene
    // folders.
    if (sceneName.empty() || sceneName.find('/') != std::string::npos || sceneName.find("..") != std::string::npos) {
        p.error = "scene \"" + sceneName + "\": not a scene name";
        return p;
    }
    for (auto& folder : folders_) {
        fs::path f = fs::path(folder) / (sceneName + ".json");
        std::string text;
        if (!readFile(f, text)) continue;
        p.file = f.string();
        JsonResult j = parseJson(text);
        // The first folder with a readable file decides. If that file does not parse, the error is
        // returned and later folders are not tried.
        if (!j.ok) {
            p.error = p.file + ": " + j.error;
            return p;
        }
        p.data = std::move(j.data);
        return p;
    }
    p.error = "scene \"" + sceneName + "\": no file " + sceneName + ".json in the scene folders";
    return p;
}

SceneBuild SceneLibrary::build(const ParsedScene& scene, Run& run) {
    SceneBuild b;
    // parse() reports failure through this text, so its result can be passed on unchecked and the
    // message comes out here.
    if (!scene.error.empty()) { b.error = scene.error; return b; }
    if (!templateError_.empty()) { b.error = templateError_; return b; }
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
            // Nodes are only collected here and built after the loop, so "templates" may come
            // after "objects" in the file. The pointers go into `scene.data`, which outlives the
            // call.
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
    // The body serves as the single root node. With no local table, names are looked up in the
    // library alone.
    return buildNodes({t.body()}, "template " + t.name(), run, nullptr, true);
}

SceneBuild SceneLibrary::buildNodes(const std::vector<const Data*>& nodes, const std::string& file, Run& run,
                                    const std::map<std::string, Template>* local, bool alsoInRun) {
    SceneBuild out;
    std::vector<PendingFields> pending;
    std::deque<Data> expanded;  // keeps merged template bodies in place until fields are read

    // Used by both passes, so a template named in a component field is found by the same rule as
    // one an object is built from: a scene's own template hides the library's.
    auto templateOf = [&](const std::string& name) -> Template {
        if (local) {
            auto it = local->find(name);
            if (it != local->end()) return it->second;
        }
        return findTemplate(name);
    };

    // Pass 1: objects, placements, shapes and components (fields wait for pass 2, so that a
    // reference can point at any object of the scene).
    std::function<std::unique_ptr<SceneObject>(const Data&, const std::string&, int)> makeObject =
        [&](const Data& raw, const std::string& parentPath, int depth) -> std::unique_ptr<SceneObject> {
        if (raw.kind != Data::Kind::Object) throw DataError{"under " + (parentPath.empty() ? "the root" : parentPath) + ": an object must be {…}"};
        const Data* node = &raw;
        if (const Data* t = raw.find("template")) {
            if (t->kind != Data::Kind::String) throw DataError{"\"template\" must be a text"};
            Template tpl = templateOf(t->text);
            if (!tpl) throw DataError{(parentPath.empty() ? "" : parentPath + ": ") + "no template named " + t->text};
            // Depth grows by one per child level and is checked where a template is named. This
            // ends a template that holds itself as a child: starting from a root at depth 0, the
            // copy at depth 33 is refused.
            if (depth > 32) throw DataError{"templates nest too deep at " + t->text};
            Data body = *tpl.body();
            // A template may be an instance of another (a level of the level kit): its keys
            // merge over that one's body, and so on down the chain.
            for (int links = 0; const Data* base = body.find("template"); ++links) {
                if (base->kind != Data::Kind::String) throw DataError{"template " + t->text + ": \"template\" must be a text"};
                // `links` counts the bases already merged: sixteen are accepted, and a body that
                // still names another one is refused.
                if (links == kTemplateChain)
                    throw DataError{"template " + t->text + " chains more than " + std::to_string(kTemplateChain) + " templates"};
                Template next = templateOf(base->text);
                if (!next) throw DataError{"template " + t->text + ": no template named " + base->text};
                // The nearer template wins over its base. `base` points into `body`, so it must
                // not be used after this assignment.
                body = mergeOver(*next.body(), body);
            }
            // The instance is merged last, so its keys win over the whole chain.
            expanded.push_back(mergeOver(std::move(body), raw));
            // This pointer and those in `pending` must survive later push_backs made while
            // children are built. A deque leaves its elements in place when it grows at the end; a
            // vector could move them.
            node = &expanded.back();
        }
        const Data* nameD = node->find("name");
        // The name is read from the merged node, so an instance that gives none takes its
        // template's.
        if (!nameD || nameD->kind != Data::Kind::String || nameD->text.empty())
            throw DataError{"under " + (parentPath.empty() ? "the root" : parentPath) + ": an object needs a \"name\""};
        std::string path = parentPath.empty() ? nameD->text : parentPath + "/" + nameD->text;
        auto obj = std::make_unique<SceneObject>(nameD->text);
        SceneResolver none(run);
        for (auto& [key, value] : node->members) {
            if (key == "name" || key == "template") continue;
            if (key == "tag") {
                if (value.kind != Data::Kind::String) throw DataError{path + ": \"tag\" must be a text"};
                obj->setTag(value.text);
            } else if (key == "active") {
                obj->SetActive(Codec<bool>::read(value, none));
            } else if (key == "position") {
                obj->setLocalPosition(Codec<Vec3>::read(value, none));
            } else if (key == "rotation") {
                obj->setLocalRotation(Quat::euler(Codec<Vec3>::read(value, none)));
            } else if (key == "shape") {
                if (value.kind != Data::Kind::Object) throw DataError{path + ": \"shape\" must be {kind, size, color, material}"};
                Visual& v = obj->visual();
                for (auto& [sk, sv] : value.members) {
                    if (sk == "kind") {
                        bool ok;
                        v.shape = shapeNamed(sv.kind == Data::Kind::String ? sv.text : "", ok);
                        if (!ok) throw DataError{path + ": shape kind must be box, sphere, capsule, cylinder or plane"};
                    } else if (sk == "size") {
                        v.size = Codec<Vec3>::read(sv, none);
                    } else if (sk == "color") {
                        v.color = Codec<Color>::read(sv, none);
                    } else if (sk == "material") {
                        try {
                            v.material = Codec<Material>::read(sv, none);
                        } catch (DataError& e) {
                            // Adds the object's path, which the material's reader does not know.
                            throw DataError{path + ": shape material: " + e.message};
                        }
                    } else {
                        throw DataError{path + ": unknown shape key \"" + sk + "\""};
                    }
                }
            } else if (key == "components") {
                if (value.kind != Data::Kind::Array) throw DataError{path + ": \"components\" must be a list"};
                for (auto& c : value.items) {
                    const Data* type = c.find("type");
                    if (!type || type->kind != Data::Kind::String) throw DataError{path + ": a component needs a \"type\""};
                    const TypeInfo* info = types_.find(type->text);
                    // A type can be registered without a factory; scene data cannot create it, and
                    // it is refused like an unknown one.
                    if (!info || !info->create) throw DataError{path + ": unknown component type " + type->text};
                    auto comp = info->create();
                    // Taken before the move, which leaves `comp` empty.
                    Component* made = comp.get();
                    obj->attach(std::move(comp));
                    pending.push_back({made, obj.get(), &c});
                }
            } else if (key == "children") {
                if (value.kind != Data::Kind::Array) throw DataError{path + ": \"children\" must be a list"};
                for (auto& ch : value.items) obj->addChild(makeObject(ch, path, depth + 1));
            } else {
                throw DataError{path + ": unknown key \"" + key + "\""};
            }
        }
        return obj;
    };

    try {
        for (const Data* n : nodes) out.roots.push_back(makeObject(*n, "", 0));
    } catch (const DataError& e) {
        // One bad node discards the roots already built, so a caller gets a whole result or none.
        out.roots.clear();
        out.error = file + ": " + e.message;
        return out;
    }

    // Pass 2: fields, with references resolved inside the new objects first, then in the run.
    struct BuildResolver : Resolver {
        const std::vector<std::unique_ptr<SceneObject>>& roots;
        Run& run;
        bool alsoInRun;
        std::function<Template(const std::string&)> templ;
        BuildResolver(const std::vector<std::unique_ptr<SceneObject>>& r, Run& rn, bool inRun)
            : roots(r), run(rn), alsoInRun(inRun) {}
        SceneObject* object(const std::string& path) override {
            // "." and "./x" are relative to the object whose component is being filled, so they go
            // to a resolver with the same `self`. The rfind from position 0 is a prefix test.
            if (path == "." || path.rfind("./", 0) == 0) {
                SceneResolver rel(run);
                rel.self = self;
                return rel.object(path);
            }
            // New objects come first, so an instance's reference prefers its own parts to an
            // object of the same path in the run.
            if (SceneObject* o = SceneRoots::findPathIn(roots, path)) return o;
            if (alsoInRun)
                if (SceneObject* o = run.scene().findPath(path)) return o;
            throw DataError{"no object at " + path};
        }
        Template templateNamed(const std::string& name) override {
            Template t = templ(name);
            if (!t) throw DataError{"no template named " + name};
            return t;
        }
    } resolver(out.roots, run, alsoInRun);
    resolver.templ = templateOf;

    for (auto& p : pending) {
        // Must be set before any field is read, or a relative path would start from the previous
        // component's object.
        resolver.self = p.object;
        const std::string& type = p.component->typeName();
        const TypeInfo& info = p.component->typeInfo();
        for (auto& [key, value] : p.data->members) {
            if (key == "type") continue;
            try {
                // The enabled flag is set on the component itself, not through its field table, so
                // it is handled before the lookup.
                if (key == "enabled") {
                    p.component->setEnabled(Codec<bool>::read(value, resolver));
                    continue;
                }
                const FieldInfo* f = info.field(key);
                if (!f) throw DataError{"unknown field"};
                // Fields of other kinds are known but refused, with a message that differs from
                // the one for a misspelt key.
                if (f->kind != FieldKind::Scene)
                    throw DataError{std::string("the field is ") + kindName(f->kind) + " and cannot be set in scene data"};
                f->read(*p.component, value, resolver);
            } catch (const DataError& e) {
                // The message is built before the roots are cleared, because `p.object` and the
                // component die with them.
                out.error = file + ": object " + p.object->path() + ": " + type + "." + key + ": " + e.message;
                out.roots.clear();
                return out;
            }
        }
        // Runs over all fields of the type, set in the data or not, after this component's values
        // are in. Components later in `pending` have not been filled yet.
        for (auto& f : info.fields)
            if (f.bind) f.bind(*p.component);
    }
    return out;
}
