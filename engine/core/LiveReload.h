#pragma once
// Live reload for level designers: a scene or template file saved while the game runs is read
// again between frames. A file the current scene uses reloads the scene, which enters the
// level being played again from its start (the level select's choice stays in the progress);
// any other file is only taken into the library for the next load. A file that does not load
// keeps the last good scene running and leaves its one-line error for the window to show until
// a save of it loads.
#include <memory>
#include <set>
#include <utility>
#include <vector>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/FileWatch.h"

class LiveReload {
public:
    LiveReload(Engine& engine, std::unique_ptr<FileWatch> watch);

    // The scene folders and their templates folders, watched.
    static std::unique_ptr<FileWatch> watchFolders(const SceneLibrary& library, std::string& why);

    // Between frames: takes in what was saved since the last call.
    void poll();
    // The next save of `file` is the game's own (the inspector's write-back): its data is taken
    // in without reloading the scene, which already shows it.
    void adopt(const std::string& file);

    // The error of the latest save that did not load and has not loaded since ("" when the
    // last save of each file loaded).
    const std::string& error() const { return broken_.empty() ? none_ : broken_.back().second; }
    int reloads() const { return reloads_; }    // scenes reloaded so far
    int refusals() const { return refusals_; }  // saves that did not load

private:
    void take(const std::string& file);
    void takeTemplate(const std::string& name, const std::string& file);
    void takeScene(const std::string& name, const std::string& file);
    bool sceneUses(const std::string& templateName) const;
    // Builds the current scene from the files as they are now; its error, or "".
    std::string checkCurrent();
    void reload(const std::string& file);
    void refuse(const std::string& file, const std::string& why);
    void loaded(const std::string& file);

    Engine& engine_;
    std::unique_ptr<FileWatch> watch_;
    std::set<std::string> adopted_;
    std::vector<std::pair<std::string, std::string>> broken_;  // files whose last save did not load, and why
    std::string none_;
    int reloads_ = 0;
    int refusals_ = 0;
};
