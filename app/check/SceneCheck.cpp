#include "app/check/SceneCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>

#include "app/check/LevelCheck.h"
#include "engine/core/GamePaths.h"
#include "engine/core/JsonData.h"
#include "engine/core/SceneAdditions.h"
#include "engine/core/TextFile.h"
#include "engine/core/InputLimits.h"
#include "frontend/LevelCount.h"
#include "frontend/lvl.h"
#include "platform/run/Run.h"

namespace fs = std::filesystem;

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr int kStartFrames = 3;  // a level's start runs in its first frames
constexpr const char* kPlayScene = "1";

std::vector<std::string> stems(const fs::path& dir) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") out.push_back(it->path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

void strings(const Data& d, std::set<std::string>& out) {
    if (d.kind == Data::Kind::String) out.insert(d.text);
    for (const Data& i : d.items) strings(i, out);
    for (auto& [k, v] : d.members) strings(v, out);
}

struct Folders {
    std::vector<std::string> checked;  // the folders asked about
    std::vector<std::string> searched; // those, then the game's own

    // The first file of the search order at `relative`, or empty.
    std::string find(const fs::path& relative) const {
        for (const std::string& f : searched)
            if (std::error_code ec; fs::is_regular_file(fs::path(f) / relative, ec)) return (fs::path(f) / relative).string();
        return "";
    }
};

// The template a root object of a scene's data comes from, by the name it gets.
std::string templateOfRoot(const Data& scene, const std::string& rootName, const SceneLibrary& library) {
    const Data* objects = scene.find("objects");
    if (!objects) return "";
    for (const Data& o : objects->items) {
        const Data* t = o.find("template");
        if (!t || t->kind != Data::Kind::String) continue;
        const Data* name = o.find("name");
        const Template found = library.findTemplate(t->text);
        if (!name && found) name = found.body()->find("name");
        if (name && name->text == rootName) return t->text;
    }
    return "";
}

class SceneFolderCheck {
public:
    SceneFolderCheck(const GameOptions& base, Folders folders) : base_(base), folders_(std::move(folders)) {
        base_.sceneFolders.assign(folders_.searched.begin(), folders_.searched.end() - 1);
        base_.dataDir.clear();
        base_.echoLog = base_.echoProblems = false;
        base_.logFile.clear();
    }

    Findings run() {
        Game game(base_);
        for (const std::string& why : game.engine().library().takeTemplateErrors()) out_.push_back({true, "", "", "", why});
        for (const std::string& scene : scenesToCheck()) checkScene(game, scene);
        buildTemplates(game);
        unusedTemplates(game.engine().library());
        return std::move(out_);
    }

private:
    // The scenes of the checked folders, and those their additions extend.
    std::set<std::string> scenesToCheck() const {
        std::set<std::string> names;
        for (const std::string& f : folders_.checked) {
            for (const std::string& s : stems(f)) names.insert(s);
            for (const std::string& s : stems(fs::path(f) / kSceneAdditionsFolder)) names.insert(s);
        }
        return names;
    }

    void checkScene(Game& game, const std::string& scene) {
        const ParsedScene parsed = game.engine().library().parse(scene);
        std::string why;
        if (!game.engine().loadScene(scene, &why)) {
            out_.push_back({true, "", "", "", why});
            return;
        }
        sceneData_.push_back(parsed.data);
        sceneNames_.push_back(scene);
        const int levels = levelCountOf(parsed.data);
        for (int n = 1; n <= levels; ++n) checkLevelOf(parsed, n, game.engine().library());
    }

    // The level as a player starts it: its own run, with the level selected. Only the levels
    // the checked folders give are checked.
    void checkLevelOf(const ParsedScene& scene, int n, const SceneLibrary& library) {
        const std::string file = levelFile(scene, n, library);
        if (!inCheckedFolder(file)) return;
        Game game(base_);
        {
            Run::Scope scope(game.run());
            game.services().store->setInt("openlevel", n);
            game.services().store->setInt("key", n);
        }
        std::string why;
        if (!game.engine().loadScene(scene.name, &why)) {
            out_.push_back({true, "", "", "", why});
            return;
        }
        for (int i = 0; i < kStartFrames; ++i) game.frame(kFrame);
        Run::Scope scope(game.run());
        const lvl* levelSwitch = nullptr;
        for (auto& r : game.run().scene().all())
            if (!levelSwitch) levelSwitch = r->GetComponentInChildren<lvl>(true);
        if (!levelSwitch || static_cast<size_t>(n) > levelSwitch->lvls.size() || !levelSwitch->lvls[static_cast<size_t>(n) - 1]) {
            out_.push_back({true, scene.file, "", "lvl.lvls", "level " + std::to_string(n) + " has no root"});
            return;
        }
        for (Finding& f : checkLevel(game, *levelSwitch->lvls[static_cast<size_t>(n) - 1], file)) out_.push_back(std::move(f));
    }

    // The file level n comes from: the template of its root, else the scene's own file.
    std::string levelFile(const ParsedScene& scene, int n, const SceneLibrary& library) const {
        const Data* root = levelRootName(scene.data, n);
        const std::string t = root ? templateOfRoot(scene.data, root->text, library) : "";
        const std::string file = t.empty() ? "" : folders_.find(fs::path("templates") / (t + ".json"));
        return file.empty() ? scene.file : file;
    }

    bool inCheckedFolder(const std::string& file) const {
        for (const std::string& f : folders_.checked)
            if (fs::path(file).lexically_relative(f).string().rfind("..", 0) != 0) return true;
        return false;
    }

    // A template that scenes instantiate is built as they load. One that only a field names
    // (a particle burst, the level select's entry) is built here, in the first scene whose data
    // names it, else in the play scene, where the levels' own templates are used.
    void buildTemplates(Game& game) {
        SceneLibrary& library = game.engine().library();
        std::set<std::string> instantiated;
        for (const Data& d : sceneData_) templateKeys(d, instantiated);
        for (const std::string& f : folders_.searched)
            for (const std::string& t : stems(fs::path(f) / "templates"))
                if (const Template found = library.findTemplate(t)) templateKeys(*found.body(), instantiated);
        for (const std::string& f : folders_.checked)
            for (const std::string& t : stems(fs::path(f) / "templates")) {
                const Template found = library.findTemplate(t);
                if (!found || instantiated.count(t)) continue;
                std::string why;
                if (!game.engine().loadScene(sceneNaming(t), &why)) continue;  // said with the scenes
                Run::Scope scope(game.run());
                if (SceneBuild b = library.instantiate(found, game.run()); !b.error.empty())
                    out_.push_back({true, (fs::path(f) / "templates" / (t + ".json")).string(), "", "", b.error});
            }
    }

    static void templateKeys(const Data& d, std::set<std::string>& out) {
        if (const Data* t = d.find("template"); t && t->kind == Data::Kind::String) out.insert(t->text);
        for (const Data& i : d.items) templateKeys(i, out);
        for (auto& [k, v] : d.members) templateKeys(v, out);
    }

    std::string sceneNaming(const std::string& templateName) const {
        for (size_t i = 0; i < sceneData_.size(); ++i) {
            std::set<std::string> named;
            strings(sceneData_[i], named);
            if (named.count(templateName)) return sceneNames_[i];
        }
        return kPlayScene;
    }

    // A template is used when a scene or another template names it (as a template or in a field).
    void unusedTemplates(const SceneLibrary& library) {
        std::set<std::string> named;
        for (const Data& d : sceneData_) strings(d, named);
        for (const std::string& f : folders_.searched)
            for (const std::string& t : stems(fs::path(f) / "templates")) {
                std::set<std::string> inTemplate;
                if (const Template found = library.findTemplate(t)) strings(*found.body(), inTemplate);
                inTemplate.erase(t);
                named.insert(inTemplate.begin(), inTemplate.end());
            }
        for (const std::string& f : folders_.checked)
            for (const std::string& t : stems(fs::path(f) / "templates"))
                if (!named.count(t))
                    out_.push_back({false, (fs::path(f) / "templates" / (t + ".json")).string(), "", "", "template " + t + " is used by no scene or template"});
    }

    GameOptions base_;
    Folders folders_;
    std::vector<Data> sceneData_;  // of the scenes that loaded, by name in sceneNames_
    std::vector<std::string> sceneNames_;
    Findings out_;
};
}  // namespace

Findings checkSceneFolders(const GameOptions& base, const std::vector<std::string>& folders) {
    Folders f;
    const std::string shipped = shippedScenesFolder();
    f.checked = folders.empty() ? std::vector<std::string>{shipped} : folders;
    f.searched = f.checked;
    if (std::find(f.searched.begin(), f.searched.end(), shipped) == f.searched.end()) f.searched.push_back(shipped);
    // The game's own folder is searched last: as a checked folder it stays in its place.
    f.searched.erase(std::remove(f.searched.begin(), f.searched.end(), shipped), f.searched.end());
    f.searched.push_back(shipped);
    return SceneFolderCheck(base, f).run();
}

int reportFindings(const Findings& findings) {
    size_t errors = 0, warnings = 0;
    for (bool wantErrors : {true, false})
        for (const Finding& f : findings)
            if (f.error == wantErrors) {
                std::printf("%s\n", f.line().c_str());
                ++(f.error ? errors : warnings);
            }
    std::printf("check: %zu errors, %zu warnings\n", errors, warnings);
    return errors > 0 ? 1 : 0;
}
