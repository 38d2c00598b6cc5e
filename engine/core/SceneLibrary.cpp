/*
 * Finds templates and scenes in an ordered list of folders and builds objects from them. Templates
 * are read at construction, and a name is then either usable in templates_ or explained in
 * refused_, not both. Scenes are read from disk at each parse, which also merges the folders'
 * additions. build and instantiate both go through buildNodes, which makes the objects first and
 * fills their fields after. Errors travel as text in the results, and build passes on a parse
 * error, so the two calls can be chained.
 */
#include "engine/core/SceneLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/InputLimits.h"
#include "engine/core/JsonData.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/SceneAdditions.h"
#include "engine/core/TextFile.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneResolver.h"
#include "platform/run/Run.h"

namespace fs = std::filesystem;

SceneLibrary::SceneLibrary(const ComponentRegistry& types, std::vector<std::string> folders)
    : types_(types), folders_(std::move(folders)) {
    loadTemplates();
}

namespace {
// The .json files of a folder, or the reason it cannot be read. A folder that is not there is
// no fault: it has no files.
std::vector<fs::path> jsonFiles(const fs::path& dir, std::string& why) {
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::file_status st = fs::status(dir, ec);
    if (ec || !fs::exists(st)) {
        // A missing folder, or a path that runs through a plain file, means no files. Other
        // errors, such as a denied permission, are passed on.
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) why = ec.message();
        return files;
    }
    if (!fs::is_directory(st)) return files;
    fs::directory_iterator it(dir, ec), end;
    // increment reports through ec where ++ would throw. Files found before an error are still
    // returned.
    for (; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (ec) why = ec.message();
    // Directory order is unspecified; sorting keeps the order of loading and messages the same
    // between runs.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

void SceneLibrary::loadTemplates() {
    // Earlier folders win: a test folder can replace a shipped template.
    for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) {
        // Folders are read last to first, so a later read overwrites: with the folders test and
        // shipped, shipped's door is loaded first and test's door replaces it.
        const fs::path dir = fs::path(*it) / "templates";
        std::string unreadable;
        const std::vector<fs::path> files = jsonFiles(dir, unreadable);
        if (!unreadable.empty()) {
            // Said once; a scene that asks for a template it would have held names it too.
            unreadable_ = dir.string() + ": the templates folder cannot be read (" + unreadable + ")";
            unreported_.push_back(unreadable_);
        }
        for (auto& f : files) {
            const std::string name = f.stem().string();
            std::string text, why;
            FileRead read = readTextFile(f.string(), limits::kSceneFileBytes, text, why);
            // The file went away between the listing and the read.
            if (read == FileRead::Missing) continue;
            if (read == FileRead::Refused) {
                // A refused file also removes the template it would have replaced, so the fault
                // shows instead of a later folder's version being used unnoticed.
                templates_.erase(name);
                refused_[name] = f.string() + ": " + why;
                continue;
            }
            addTemplate(name, f.string(), text);
        }
    }
    // Waits until every folder is read, because a good file of the same name in an earlier folder
    // clears the refusal.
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
    // Each call makes a new Data and leaves the old body unaltered, which lets live reload go back
    // to the template it kept.
    templates_[name] = Template(name, std::make_shared<Data>(std::move(j.data)));
}

Template SceneLibrary::findTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? Template{} : it->second;
}

// Also clears the refusal, so the name is usable again. An empty template stands for none and
// removes the entry.
void SceneLibrary::restoreTemplate(const std::string& name, const Template& t) {
    refused_.erase(name);
    if (t)
        templates_[name] = t;
    else
        templates_.erase(name);
}

// Looks at the disk, not at the loaded templates, and goes front to back so that it names the file
// that wins in loadTemplates.
std::string SceneLibrary::templateFile(const std::string& name) const {
    for (auto& folder : folders_) {
        const fs::path file = fs::path(folder) / "templates" / (name + ".json");
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return "";
}

// The pointer leads into the library's own strings, so copy the text before changing templates.
// Null means that no fault is known, not that the template exists.
const std::string* SceneLibrary::templateError(const std::string& name) const {
    auto it = refused_.find(name);
    if (it != refused_.end()) return &it->second;
    // A template no folder gave may be in the one that could not be read.
    return !unreadable_.empty() && !templates_.count(name) ? &unreadable_ : nullptr;
}

// Hands the list over and leaves it empty, so each message is given out once.
std::vector<std::string> SceneLibrary::takeTemplateErrors() { return std::exchange(unreported_, {}); }

std::vector<std::string> SceneLibrary::sceneNames() const {
    std::vector<std::string> names;
    for (auto& folder : folders_) {
        std::string unreadable;  // said when a scene of it is asked for
        for (const fs::path& f : jsonFiles(folder, unreadable)) names.push_back(f.stem().string());
    }
    std::sort(names.begin(), names.end());
    // A scene held by several folders is listed once; unique drops neighbours only, hence the sort
    // before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

ParsedScene SceneLibrary::parse(const std::string& sceneName) const {
    // The name becomes part of a file path, and a slash or two dots could lead out of the scene
    // folder.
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
        // Only a missing file moves the search on. One that cannot be read ends it with an error,
        // rather than showing a later folder's scene of the same name.
        if (read == FileRead::Missing) continue;
        if (read == FileRead::Ok) {
            ParsedScene p = parseText(sceneName, file, text);
            if (p.error.empty()) addFromFolders(p);
            return p;
        }
        ParsedScene p;
        p.name = sceneName;
        // Set on failure too, so that live reload can match the error to the saved file.
        p.file = file;
        p.error = file + ": " + why;
        return p;
    }
    ParsedScene p;
    p.name = sceneName;
    p.error = "scene \"" + sceneName + "\": no file " + sceneName + ".json in the scene folders";
    return p;
}

// Unlike the search for the scene itself, this takes from every folder that has additions, in
// folder order. The first failure sets the scene's error, which keeps build from using data that
// is partly extended.
void SceneLibrary::addFromFolders(ParsedScene& scene) const {
    for (auto& folder : folders_) {
        const std::string file = (fs::path(folder) / kSceneAdditionsFolder / (scene.name + ".json")).string();
        std::string text, why;
        FileRead read = readTextFile(file, limits::kSceneFileBytes, text, why);
        if (read == FileRead::Missing) continue;
        if (read == FileRead::Refused) {
            scene.error = file + ": " + why;
            return;
        }
        JsonResult j = parseJson(text);
        why = j.ok ? applySceneAdditions(scene.data, j.data, file) : file + ": " + j.error;
        if (!why.empty()) {
            scene.error = why;
            return;
        }
    }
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
    // These point into the scene's data, which must stay unchanged until buildNodes returns.
    // Gathering them first lets the templates key stand after objects in the file.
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

// A template is added to a live scene, so its references may also reach objects already in the
// run.
SceneBuild SceneLibrary::instantiate(const Template& t, Run& run) {
    return buildNodes({t.body()}, "template " + t.name(), run, nullptr, true);
}

SceneBuild SceneLibrary::buildNodes(const std::vector<const Data*>& nodes, const std::string& file, Run& run,
                                    const std::map<std::string, Template>* local, bool alsoInRun) {
    SceneBuild out;
    // Must live through the second pass: the pending entries point at data it keeps for expanded
    // templates.
    ObjectBuilder objects(types_, *this, local);
    try {
        for (const Data* n : nodes) out.roots.push_back(objects.make(*n, "", 0));
    } catch (const DataError& e) {
        // A result holds either roots or an error, so objects made before the failure are dropped.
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
            // Paths starting at the object itself are resolved from self, which the field loop
            // sets, and never fall through to the roots.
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
        // Set before any field is read, as relative references depend on it.
        resolver.self = p.object;
        const std::string& type = p.component->typeName();
        const TypeInfo& info = p.component->typeInfo();
        for (auto& [key, value] : p.data->members) {
            // Already used in the first pass to choose the component.
            if (key == "type") continue;
            try {
                // Belongs to the component itself and is handled before the type's own fields are
                // searched.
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
                // The object's path must be read before the roots are cleared, since clearing
                // destroys the object.
                out.error = file + ": object " + p.object->path() + ": " + type + "." + key + ": " + e.message;
                out.roots.clear();
                return out;
            }
        }
        // Runs after the component's data is read, and covers fields the data left out as well.
        for (auto& f : info.fields)
            if (f.bind) f.bind(*p.component);
    }
    return out;
}
