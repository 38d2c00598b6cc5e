// The level checker against broken copies of the test folder's level 13, one fault each: each
// gives its one line and fails the check; the level as it is passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/check/SceneCheck.h"

namespace fs = std::filesystem;

namespace {
// The copies are made from this folder; the tests do not write to it, so a broken level stays out
// of the source tree.
const fs::path kLevel13 = fs::path(BUSYDAY_SOURCE_DIR) / "tests" / "levels13";

// A file that does not open gives an empty string, which errorsOf then reports as a text it could
// not find.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The errors of checking a copy of level 13 with `from` replaced by `to` in its template.
std::vector<std::string> errorsOf(const std::string& from, const std::string& to, std::string& file,
                                  const std::string& extraTemplate = "", const std::string& extraText = "") {
    const fs::path dir = fs::temp_directory_path() / ("levelcheck-" + std::to_string(::getpid()));
    // Clears what an earlier run may have left: the process id makes the name differ between
    // running tests, yet ids come round again, and fs::copy fails on a file that already exists.
    fs::remove_all(dir);
    fs::copy(kLevel13, dir, fs::copy_options::recursive);
    const fs::path level = dir / "templates" / "Level13.json";
    // Callers build the expected line from this path; the folder is gone by the time they have it,
    // so it serves as text only.
    file = level.string();
    std::string text = readAll(level);
    const size_t at = text.find(from);
    // EXPECT and not ASSERT, which can only leave a function that returns void. The guard below is
    // needed for that reason: replace at npos would throw.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the checker reads the whole
    // text.
    std::ofstream(level) << text;
    if (!extraTemplate.empty()) std::ofstream(dir / "templates" / (extraTemplate + ".json")) << extraText;
    std::vector<std::string> errors;
    // Findings that are not errors are dropped here, while LevelThirteenPasses fails on them too.
    for (const Finding& f : checkSceneFolders(GameOptions{}, {dir.string()}))
        if (f.error) errors.push_back(f.line());
    fs::remove_all(dir);
    return errors;
}
}  // namespace

TEST(LevelCheck, LevelThirteenPasses) {
    const Findings findings = checkSceneFolders(GameOptions{}, {kLevel13.string()});
    for (const Finding& f : findings) ADD_FAILURE() << f.line();
}

TEST(LevelCheck, EachBrokenLevelGivesItsOneLine) {
    struct Case {
        const char* fault;
        const char* from;
        const char* to;
        const char* line;  // after "error: FILE: "
    };
    // Each `from` must match Level13.json to the space and line break, so reformatting the
    // template breaks these cases at the find in errorsOf; only the first match is replaced.
    // Indexes in the lines count from 0: WaveGoodbye, put after ShopForToys, is objectives[4], the
    // fifth in the list.
    const Case cases[] = {
        {"an objective no one reports", R"({"ObjectiveName": "ShopForToys", "ObjectiveDescription": "Buy the children's toys", "ObjectiveTime": 90})",
         R"({"ObjectiveName": "ShopForToys", "ObjectiveDescription": "Buy the children's toys", "ObjectiveTime": 90},
        {"ObjectiveName": "WaveGoodbye", "ObjectiveDescription": "Wave goodbye", "ObjectiveTime": 10})",
         R"(Level13: ObjectiveManager.objectives[4].ObjectiveName: no checkpoint, mini-game or script reports "WaveGoodbye")"},
        {"a report of an unknown objective", R"("trigger": "Vehicle", "checkPointType": "Simple")",
         R"("trigger": "Vehicle", "checkPointType": "ObjectiveTask", "ObjectiveName": "Honk")",
         R"(Level13/Checkpoints/DriveOut: CheckPointSystem.ObjectiveName: reports "Honk", which the level's objective list does not have)"},
        {"a chain with a gap", R"({"template": "Checkpoint", "name": "ShopDoor")",
         R"({"name": "Bench", "position": [8, 0, -70]},
        {"template": "Checkpoint", "name": "ShopDoor")",
         "Level13/Checkpoints/Bench: components: a gap in the chain Level13/Checkpoints: not a checkpoint, so the links after it are never reached"},
        {"a chain that reports out of order", R"({"ObjectiveName": "DriveToShop", "ObjectiveDescription": "Drive to the toy shop", "ObjectiveTime": 60},
        {"ObjectiveName": "GetOutofCar", "ObjectiveDescription": "Get out at the toy shop", "ObjectiveTime": 30},
        {"ObjectiveName": "ShopForToys", "ObjectiveDescription": "Buy the children's toys", "ObjectiveTime": 90})",
         R"({"ObjectiveName": "ShopForToys", "ObjectiveDescription": "Buy the children's toys", "ObjectiveTime": 90},
        {"ObjectiveName": "DriveToShop", "ObjectiveDescription": "Drive to the toy shop", "ObjectiveTime": 60},
        {"ObjectiveName": "GetOutofCar", "ObjectiveDescription": "Get out at the toy shop", "ObjectiveTime": 30})",
         R"(Level13/Checkpoints/PayAtTill: CheckPointSystem.ObjectiveName: reports "ShopForToys" after ToyShop reported a later objective: it never comes due and the chain stops here)"},
        {"a trigger without a collider", R"({"template": "Checkpoint", "name": "ShopDoor", "active": false, "position": [8.1, 0, -72], "rotation": [0, 90, 0],
          "children": [{"template": "CheckpointSign", "name": "Sign"}],)",
         R"({"name": "ShopDoor", "active": false, "position": [8.1, 0, -72], "rotation": [0, 90, 0], "children": [{"name": "Marker"}],)",
         "Level13/Checkpoints/ShopDoor: components: the checkpoint has no trigger collider: nothing fires it"},
        {"a checkpoint off the navigation mesh", R"("position": [6.6, 0, -66])", R"("position": [6.6, 30, -66])",
         "Level13/Checkpoints/PayAtTill: position: the checkpoint is off the navigation mesh"},
        {"a level without a player", R"("UseLevelStartCutscene": false})", R"("UseLevelStartCutscene": false, "Player": null})",
         "Level13: LevelManager.Player: the level has no player"},
    };
    for (const Case& c : cases) {
        std::string file;
        const std::vector<std::string> errors = errorsOf(c.from, c.to, file);
        // Comparing the whole list demands exactly one error: a fault that draws a second line
        // fails, as does one that draws none.
        EXPECT_EQ(errors, std::vector<std::string>{"error: " + file + ": " + c.line}) << c.fault;
    }
}

// A template only a field names (a particle burst) is not built by loading a scene: the check
// builds it in the scene that uses it.
TEST(LevelCheck, ATemplateOnlyAFieldNamesIsBuiltToo) {
    std::string file;
    // The copy's ActionParticle names a template that is written beside the level and holds an
    // unknown component type. The line expected below shows that the checker went on to build it.
    const std::vector<std::string> errors = errorsOf(R"("ActionParticle": "ActionSparkle")", R"("ActionParticle": "Sparkle13")", file, "Sparkle13",
                                                     R"({"name": "Sparkle13", "components": [{"type": "Sparkles"}]})");
    // The error is laid to the template's own file, not to the level that names it.
    const std::string sparkle = (fs::path(file).parent_path() / "Sparkle13.json").string();
    EXPECT_EQ(errors, std::vector<std::string>{"error: " + sparkle + ": template Sparkle13: object Sparkle13: unknown component type Sparkles"});
}
