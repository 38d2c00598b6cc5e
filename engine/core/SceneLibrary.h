#pragma once
// Scene files and templates: reads scenes/NAME.json and scenes/templates/*.json, checks every
// type, field, value and reference, and builds the objects. Bad data is refused whole with one
// message naming the file, the object path and the field.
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

    // Reads and parses a scene file; safe on a worker thread (touches no game state).
    ParsedScene parse(const std::string& sceneName) const;
    // Builds objects from a parsed scene; nothing is attached to the run.
    SceneBuild build(const ParsedScene& scene, Run& run);
    // Builds one template instance; relative paths resolve inside it, others in the run.
    SceneBuild instantiate(const Template& t, Run& run);
    Template findTemplate(const std::string& name) const;
    std::vector<std::string> sceneNames() const;
    const std::vector<std::string>& folders() const { return folders_; }

private:
    struct PendingFields;
    std::string loadTemplates();
    // References resolve inside the new objects, then (for a template instance) in the run.
    SceneBuild buildNodes(const std::vector<const Data*>& nodes, const std::string& file, Run& run,
                          const std::map<std::string, Template>* local, bool alsoInRun);

    const ComponentRegistry& types_;
    std::vector<std::string> folders_;
    std::map<std::string, Template> templates_;
    std::string templateError_;
};
