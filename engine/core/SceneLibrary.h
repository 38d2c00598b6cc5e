#pragma once
// Scene files and templates: reads scenes/NAME.json and scenes/templates/*.json, checks every
// type, field, value and reference, and builds the objects. Bad data is refused whole with one
// message naming the file, the object path and the field. A bad template is refused alone:
// scenes that do not use it still load. Inputs are held to engine/core/InputLimits.h.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "platform/core/Data.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

class Run;

struct SceneBuild {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::string error;  // empty when the scene is whole
};

struct ParsedScene {
    std::string name;
    std::string file;
    Data data;
    std::string error;
};

class SceneLibrary {
public:
    SceneLibrary(const ComponentRegistry& types, std::vector<std::string> folders);

    // Reads and parses a scene file with what every folder's additions/NAME.json adds to it
    // (engine/core/SceneAdditions.h); safe on a worker thread (touches no game state).
    ParsedScene parse(const std::string& sceneName) const;
    // Parses scene text as if read from `file`.
    static ParsedScene parseText(const std::string& sceneName, const std::string& file, const std::string& text);
    // Builds objects from a parsed scene; nothing is attached to the run.
    SceneBuild build(const ParsedScene& scene, Run& run);
    // Builds one template instance; relative paths resolve inside it, others in the run.
    SceneBuild instantiate(const Template& t, Run& run);
    // Adds or replaces template NAME from its text (each template file goes through here).
    void addTemplate(const std::string& name, const std::string& file, const std::string& text);
    Template findTemplate(const std::string& name) const;
    // Puts a template back as it was (live reload undoing an edit that broke the scene).
    void restoreTemplate(const std::string& name, const Template& t);
    // The file template NAME is read from: in the first folder that has one; "" for none.
    std::string templateFile(const std::string& name) const;
    // Why template NAME was refused (or, for one no folder holds, that a templates folder
    // cannot be read); null when it is good or unknown.
    const std::string* templateError(const std::string& name) const;
    // The refused templates not yet reported, each once ("FILE: why").
    std::vector<std::string> takeTemplateErrors();
    std::vector<std::string> sceneNames() const;
    const std::vector<std::string>& folders() const { return folders_; }

private:
    void loadTemplates();
    void addFromFolders(ParsedScene& scene) const;
    // References resolve inside the new objects, then (for a template instance) in the run.
    SceneBuild buildNodes(const std::vector<const Data*>& nodes, const std::string& file, Run& run,
                          const std::map<std::string, Template>* local, bool alsoInRun);

    const ComponentRegistry& types_;
    std::vector<std::string> folders_;
    std::map<std::string, Template> templates_;
    std::map<std::string, std::string> refused_;  // template name -> "FILE: why"
    std::string unreadable_;  // "FOLDER: the templates folder cannot be read (why)", the last such
    std::vector<std::string> unreported_;
};
