/*
 * Takes saved scene and template files into the running game. poll passes each changed .json file
 * to takeTemplate or takeScene, and these end in loaded, refuse or reload. Before a reload the
 * current scene is built once on trial, so a save that breaks it is refused while the old scene
 * still runs. A new template must already be in the library for that trial, so the old one is kept
 * aside and put back on failure.
 */
#include "engine/core/LiveReload.h"

#include <filesystem>

#include "engine/core/InputLimits.h"
#include "engine/core/JsonData.h"
#include "engine/core/TextFile.h"

namespace fs = std::filesystem;

namespace {
// Paths are compared as plain strings here, so both sides must be spelt alike: a/./b.json becomes
// a/b.json. The disk is not consulted.
std::string normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }

// Every text a value holds, at any depth: the names of the templates it may use among them.
void textsOf(const Data& d, std::set<std::string>& out) {
    // Texts are gathered from values; member keys are left out.
    if (d.kind == Data::Kind::String) out.insert(d.text);
    for (auto& item : d.items) textsOf(item, out);
    for (auto& [key, value] : d.members) textsOf(value, out);
}
}  // namespace

LiveReload::LiveReload(Engine& engine, std::unique_ptr<FileWatch> watch) : engine_(engine), watch_(std::move(watch)) {}

std::unique_ptr<FileWatch> LiveReload::watchFolders(const SceneLibrary& library, std::string& why) {
    std::vector<std::string> folders;
    for (const std::string& f : library.folders()) {
        folders.push_back(f);
        folders.push_back((fs::path(f) / "templates").string());
    }
    return FileWatch::open(folders, why);
}

// Normalised as poll does it, or the lookup at the save would miss. The mark is used up by a save
// that parses, not by one refused before that.
void LiveReload::adopt(const std::string& file) { adopted_.insert(normal(file)); }

void LiveReload::poll() {
    if (!watch_) return;
    for (const std::string& changed : watch_->changed())
        if (fs::path(changed).extension() == ".json") take(normal(changed));
}

// The parent folder's name decides the kind: scenes/templates/door.json is the template door.
void LiveReload::take(const std::string& file) {
    const fs::path p(file);
    const std::string name = p.stem().string();
    if (p.parent_path().filename() == "templates")
        takeTemplate(name, file);
    else
        takeScene(name, file);
}

void LiveReload::takeTemplate(const std::string& name, const std::string& file) {
    SceneLibrary& library = engine_.library();
    // A template of the same name in an earlier folder is the one the game reads.
    if (normal(library.templateFile(name)) != file) return;
    std::string text, why;
    if (readTextFile(file, limits::kSceneFileBytes, text, why) != FileRead::Ok)
        return refuse(file, file + ": " + (why.empty() ? "the file is gone" : why));
    // Must be copied before addTemplate, which drops or overwrites the entry. It is empty when
    // there was no such template, and restoring it then removes the name again.
    const Template before = library.findTemplate(name);
    library.addTemplate(name, file, text);
    if (const std::string* refused = library.templateError(name)) {
        // A copy, because restoreTemplate erases the library entry that refused points to.
        const std::string message = *refused;
        library.restoreTemplate(name, before);
        return refuse(file, message);
    }
    const bool own = adopted_.erase(file) > 0;
    if (own || !sceneUses(name)) return loaded(file);
    if (std::string broken = checkCurrent(); !broken.empty()) {
        library.restoreTemplate(name, before);
        return refuse(file, broken);
    }
    reload(file);
}

void LiveReload::takeScene(const std::string& name, const std::string& file) {
    SceneLibrary& library = engine_.library();
    // The library keeps no parsed scenes, so a refusal here has nothing to put back.
    const ParsedScene parsed = library.parse(name);
    if (normal(parsed.file) != file) return;  // an earlier folder's file of that name wins
    if (!parsed.error.empty()) return refuse(file, parsed.error);
    const bool own = adopted_.erase(file) > 0;
    if (own || name != engine_.run().scene().name()) return loaded(file);
    if (std::string broken = checkCurrent(); !broken.empty()) return refuse(file, broken);
    reload(file);
}

// Errs towards yes: a text that merely equals the template's name counts as a use, at the cost of
// a reload that was not needed.
bool LiveReload::sceneUses(const std::string& templateName) const {
    const ParsedScene scene = engine_.library().parse(engine_.run().scene().name());
    if (!scene.error.empty()) return false;
    std::set<std::string> texts, seen;
    textsOf(scene.data, texts);
    // Templates use templates: follow each name that is one until nothing new turns up.
    for (bool grew = true; grew;) {
        grew = false;
        // Goes over a copy while textsOf adds to texts; new names wait for the next round. If the
        // scene names door and door's body names hinge, the second round finds hinge.
        for (const std::string& t : std::set<std::string>(texts)) {
            if (t == templateName) return true;
            // Looking at each text once also ends the search when templates name each other in a
            // circle.
            if (!seen.insert(t).second) continue;
            if (Template found = engine_.library().findTemplate(t)) {
                textsOf(*found.body(), texts);
                grew = true;
            }
        }
    }
    return texts.count(templateName) > 0;
}

std::string LiveReload::checkCurrent() {
    Run& run = engine_.run();
    // Declared before the build result, so the trial objects are destroyed while the scope still
    // holds.
    Run::Scope scope(run);
    SceneBuild b = engine_.library().build(engine_.library().parse(run.scene().name()), run);
    return b.error;
}

void LiveReload::reload(const std::string& file) {
    // Copied, since loading replaces the scene that the name is read from.
    const std::string scene = engine_.run().scene().name();
    std::string why;
    if (!engine_.loadScene(scene, &why)) return refuse(file, why);
    ++reloads_;
    engine_.run().log().write("live reload: " + file + " saved, scene " + scene + " reloaded");
    loaded(file);
}

void LiveReload::refuse(const std::string& file, const std::string& why) {
    ++refusals_;
    // Drops the file's older error first, so a file has one entry and the newest refusal is last,
    // where error() looks.
    loaded(file);
    // A template's fault is found building the scene that uses it, and named in that scene's
    // file: the line names the file saved first. Files are named inside their scene folder, so
    // that the fault itself fits the line.
    std::string line = why.rfind(file, 0) == 0 ? why : file + ": " + why;
    for (const std::string& folder : engine_.library().folders()) {
        const std::string prefix = normal(folder) + "/";
        // With the folder assets/scenes, assets/scenes/templates/door.json is shown as
        // templates/door.json, wherever it occurs in the line.
        for (size_t at; (at = line.find(prefix)) != std::string::npos;) line.erase(at, prefix.size());
    }
    engine_.run().log().error("live reload: " + line);
    broken_.emplace_back(file, std::move(line));
}

void LiveReload::loaded(const std::string& file) {
    std::erase_if(broken_, [&](const auto& b) { return b.first == file; });
}
