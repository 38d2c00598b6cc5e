// Live reload: what a saved file does to the running game, with the saves handed in by hand.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/LiveReload.h"
#include "tests/support/TestComponents.h"
#include "tests/support/TestGame.h"

namespace {
// The saves a test makes, reported as the desktop's watch would.
class HandWatch : public FileWatch {
public:
    std::vector<std::string>* saved;
    explicit HandWatch(std::vector<std::string>* s) : saved(s) {}
    std::vector<std::string> changed() override { return std::exchange(*saved, {}); }
};
}  // namespace

TEST(LiveReload, ASaveTheSceneUsesReloadsItAndABrokenOneKeepsTheLastGoodScene) {
    TestGame g;
    g.writeTemplate("Box", R"({"name": "Box", "components": [{"type": "Probe", "label": "first"}]})");
    g.writeTemplate("Unused", R"({"name": "Unused"})");
    g.load(R"({"objects": [{"template": "Box"}]})", "Play");
    std::vector<std::string> saves;
    LiveReload reload(g.game().engine(), std::make_unique<HandWatch>(&saves));
    const std::string scenes = (g.folder() / "scenes").string();
    const std::string box = scenes + "/templates/Box.json";

    g.writeTemplate("Box", R"({"name": "Box", "components": [{"type": "Probe", "label": "second"}]})");
    saves = {box};
    reload.poll();
    EXPECT_EQ(reload.reloads(), 1);
    EXPECT_EQ(g.component<Probe>("Box")->label, "second");

    // Each way a save can fail to load: the scene keeps running as it was, the error says why.
    const struct {
        const char* text;
        const char* error;
    } broken[] = {
        {R"({"name": "Box", "components": [{"type": "Probe", "label": }]})", "templates/Box.json: line 1"},
        {R"({"name": "Box", "components": [{"type": "Probe", "lable": "x"}]})", "templates/Box.json: Play.json: object Box: Probe.lable: unknown field"},
        {R"({"name": "Box", "components": [{"type": "Probe", "other": "Nowhere"}]})", "Probe.other: no object at Nowhere"},
    };
    for (auto& b : broken) {
        g.writeTemplate("Box", b.text);
        saves = {box};
        reload.poll();
        EXPECT_EQ(reload.reloads(), 1) << b.text;
        EXPECT_NE(reload.error().find(b.error), std::string::npos) << reload.error();
        ASSERT_NE(g.component<Probe>("Box"), nullptr);
        EXPECT_EQ(g.component<Probe>("Box")->label, "second");
    }
    // The library keeps the last good template for what instantiates it later.
    EXPECT_EQ(g.game().engine().library().findTemplate("Box").body()->find("components")->items[0].find("label")->text, "second");

    // A template the scene does not use is taken in without a reload; the fixed one clears the line.
    g.writeTemplate("Unused", R"({"name": "Unused", "tag": "x"})");
    g.writeTemplate("Box", R"({"name": "Box", "components": [{"type": "Probe", "label": "third"}]})");
    saves = {scenes + "/templates/Unused.json", box};
    reload.poll();
    EXPECT_EQ(reload.reloads(), 2);
    EXPECT_EQ(reload.error(), "");
    EXPECT_EQ(g.component<Probe>("Box")->label, "third");

    // Another scene's file is only checked; the current scene's own file reloads it.
    g.writeScene("Other", R"({"objects": [}})");
    saves = {scenes + "/Other.json"};
    reload.poll();
    EXPECT_EQ(reload.reloads(), 2);
    EXPECT_NE(reload.error().find("Other.json"), std::string::npos);
    g.writeScene("Other", R"({"objects": []})");
    g.writeScene("Play", R"({"objects": [{"template": "Box", "name": "Renamed"}]})");
    saves = {scenes + "/Other.json", scenes + "/Play.json"};
    reload.poll();
    EXPECT_EQ(reload.reloads(), 3);
    EXPECT_EQ(reload.error(), "");
    EXPECT_NE(g.find("Renamed"), nullptr);

    // The game's own write-back is taken in without a reload.
    reload.adopt(scenes + "/Play.json");
    saves = {scenes + "/Play.json"};
    reload.poll();
    EXPECT_EQ(reload.reloads(), 3);
}
