#pragma once
// A fresh run of the game for a unit test, with the test components and scene files written
// into a temporary folder.
#include <filesystem>
#include <string>

#include "app/session/Game.h"
#include "tests/support/TestComponents.h"

class TestGame {
public:
    TestGame();
    ~TestGame();
    // Writes scenes/NAME.json (or templates/NAME.json with `templateFile`).
    void writeScene(const std::string& name, const std::string& json);
    void writeTemplate(const std::string& name, const std::string& json);
    // Writes and loads a scene at once; fails the test when the scene is refused.
    void load(const std::string& json, const std::string& name = "Test");
    bool tryLoad(const std::string& name, std::string* error);
    void frames(int n, float dt = 1.0f / 60.0f);
    Run& run() { return game().run(); }
    Game& game();
    SceneObject* find(const std::string& path) { return run().scene().findPath(path); }
    template <class T>
    T* component(const std::string& path) {
        SceneObject* o = find(path);
        return o ? o->GetComponent<T>() : nullptr;
    }
    // Calls a named operation as a binding would, with the run current.
    void call(const std::string& path, const std::string& op);
    // Log lines since the last `takeLog`.
    std::vector<std::string> takeLog();
    const std::filesystem::path& folder() const { return dir_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<Game> game_;
    size_t logAt_ = 0;
};
