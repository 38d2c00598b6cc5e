/*
 * Gives each test its own temporary folder and a game that reads scenes from it. The game is
 * created on the first call of game(), which loading, frames, log reading and operation calls all
 * go through, so a test can write files before any game exists. The log is read in slices, with
 * logAt_ marking where the last one ended.
 */
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace fs = std::filesystem;

TestGame::TestGame() {
    std::string tmpl = (fs::temp_directory_path() / "busyday-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and it creates a folder
    // with a unique name.
    dir_ = mkdtemp(tmpl.data());
    fs::create_directories(dir_ / "scenes" / "templates");
    fs::create_directories(dir_ / "data");
}

TestGame::~TestGame() {
    // The game is destroyed before the folder it works in is deleted. The error_code overload
    // keeps a failed deletion from throwing out of the destructor.
    game_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

Game& TestGame::game() {
    if (!game_) {
        GameOptions o;
        o.sceneFolders = {(dir_ / "scenes").string()};
        o.dataDir = (dir_ / "data").string();
        o.extraTypes = &testComponentTypes();
        game_ = std::make_unique<Game>(o);
    }
    return *game_;
}

void TestGame::writeScene(const std::string& name, const std::string& json) {
    std::ofstream(dir_ / "scenes" / (name + ".json")) << json;
}
void TestGame::writeTemplate(const std::string& name, const std::string& json) {
    std::ofstream(dir_ / "scenes" / "templates" / (name + ".json")) << json;
}

bool TestGame::tryLoad(const std::string& name, std::string* error) { return game().engine().loadScene(name, error); }

void TestGame::load(const std::string& json, const std::string& name) {
    writeScene(name, json);
    std::string err;
    // A failed ASSERT returns from load only; the calling test carries on with its next line.
    ASSERT_TRUE(tryLoad(name, &err)) << err;
}

void TestGame::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) game().frame(dt);
}

void TestGame::call(const std::string& path, const std::string& op) {
    Run::Scope scope(run());
    SceneObject* o = find(path);
    ASSERT_NE(o, nullptr) << path;
    o->SendMessage(op);
}

std::vector<std::string> TestGame::takeLog() {
    auto& all = run().log().lines();
    // With logAt_ at 3 and five lines in the log, this returns the last two, and logAt_ becomes 5.
    std::vector<std::string> out(all.begin() + static_cast<long>(logAt_), all.end());
    logAt_ = all.size();
    return out;
}
