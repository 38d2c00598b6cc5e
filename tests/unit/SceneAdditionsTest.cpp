// What a scene folder's additions file does to a scene it does not hold: objects after the
// scene's own, items at the end of a list field, and a one-line refusal for what does not fit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/JsonData.h"
#include "engine/core/SceneAdditions.h"
#include "engine/core/SceneLibrary.h"
#include "app/session/ComponentTypes.h"

namespace {
Data json(const std::string& text) {
    JsonResult j = parseJson(text);
    EXPECT_TRUE(j.ok) << j.error;
    return j.data;
}

const char* kScene = R"({"objects": [
  {"name": "A", "components": [{"type": "lvl", "lvls": ["L1"]}],
   "children": [{"name": "B", "components": [{"type": "lvl"}]}]}]})";
}  // namespace

TEST(SceneAdditions, AppendsItemsAndObjectsOrSaysWhyNot) {
    struct Case {
        const char* additions;
        const char* scene;  // the scene's text after, or empty
        const char* error;  // the one line, or empty
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "C"}], "append": [{"object": "A", "component": "lvl", "field": "lvls", "items": ["L2"]}]})",
         R"({"objects":[{"name":"A","components":[{"type":"lvl","lvls":["L1","L2"]}],"children":[{"name":"B","components":[{"type":"lvl"}]}]},{"name":"C"}]})",
         ""},
        // A list the scene leaves at its default starts empty.
        {R"({"append": [{"object": "A/B", "component": "lvl", "field": "lvls", "items": ["X"]}]})",
         R"({"objects":[{"name":"A","components":[{"type":"lvl","lvls":["L1"]}],"children":[{"name":"B","components":[{"type":"lvl","lvls":["X"]}]}]}]})",
         ""},
        {R"({"append": [{"object": "Nobody", "component": "lvl", "field": "lvls", "items": []}]})", "",
         "F: append[0]: the scene has no object Nobody"},
        {R"({"append": [{"object": "A", "component": "Other", "field": "lvls", "items": []}]})", "",
         "F: append[0]: A has no component Other"},
        {R"({"append": [{"object": "A", "component": "lvl", "field": "type", "items": []}]})", "",
         "F: append[0]: A lvl.type is not a list"},
        {R"({"append": [{"object": "A", "items": []}]})", "",
         "F: append[0]: needs \"object\", \"component\", \"field\" (names) and \"items\" (a list)"},
        {R"({"level": []})", "", "F: \"level\" is not an additions key (\"objects\" and \"append\", each a list)"},
        {R"([])", "", "F: an additions file holds one object"},
    };
    for (const Case& c : cases) {
        Data scene = json(kScene);
        EXPECT_EQ(applySceneAdditions(scene, json(c.additions), "F"), c.error) << c.additions;
        if (*c.scene) {
            EXPECT_EQ(scene.toText(), json(c.scene).toText()) << c.additions;
        }
    }
}

// Every folder's additions apply in the order the folders are searched; a bad one refuses the scene.
TEST(SceneAdditions, EachFolderAddsToTheSceneAnotherHolds) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("additions-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    auto write = [](const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << text;
    };
    write(dir / "base" / "S.json", kScene);
    write(dir / "one" / "additions" / "S.json", R"({"append": [{"object": "A", "component": "lvl", "field": "lvls", "items": ["L2"]}]})");
    write(dir / "two" / "additions" / "S.json", R"({"append": [{"object": "A", "component": "lvl", "field": "lvls", "items": ["L3"]}]})");
    SceneLibrary library(gameComponentTypes(), {(dir / "one").string(), (dir / "two").string(), (dir / "base").string()});
    ParsedScene s = library.parse("S");
    ASSERT_EQ(s.error, "");
    EXPECT_EQ(s.data.find("objects")->items[0].find("components")->items[0].find("lvls")->toText(), json(R"(["L1","L2","L3"])").toText());

    write(dir / "two" / "additions" / "S.json", "{");
    s = library.parse("S");
    EXPECT_NE(s.error.find((dir / "two" / "additions" / "S.json").string() + ": "), std::string::npos) << s.error;
    fs::remove_all(dir);
}
