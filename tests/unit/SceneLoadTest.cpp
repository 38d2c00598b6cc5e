// Scene data: fields of every kind, references, templates, and refusal of bad data.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "tests/support/SceneText.h"
#include "tests/support/TestGame.h"

TEST(SceneLoad, FieldsOfEveryKindAndReferencesByPath) {
    TestGame g;
    // References here point forward as well: Holder's Probe names its own child and Other, both of
    // which come later in the text. They can only resolve once the objects of the scene exist,
    // whatever their order in the file.
    g.load(R"({"objects": [
      {"name": "Holder", "tag": "Holder", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "shape": {"kind": "box", "size": [2, 1, 1], "color": [1, 0, 0]},
       "components": [{"type": "Probe", "label": "h", "wait": 2.5, "count": 4, "mood": "busy",
         "offset": [0, 1, 0], "tint": [0.5, 0.5, 0.5, 0.25], "other": "Holder/Kid", "peer": "Other",
         "others": ["Holder", "Other"], "pairs": [{"gameObject": "Other", "state": true}]}],
       "children": [{"name": "Kid", "position": [0, 0, 1], "shape": {"kind": "box", "castsShadow": false}}]},
      {"name": "Other", "components": [{"type": "Probe", "label": "o", "mood": 2, "other": "."}]}]})");
    Probe* p = g.component<Probe>("Holder");
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->wait, 2.5f);
    EXPECT_EQ(p->count, 4);
    // An enum field takes a name or a number. Holder gives "busy"; Other gives 2, which counts
    // from zero through calm, busy, sleepy and so reads back as sleepy below.
    EXPECT_EQ(p->mood, ProbeMood::busy);
    EXPECT_EQ(p->tint.a, 0.25f);
    EXPECT_EQ(p->other.get(), g.find("Holder/Kid"));
    // The path names an object, but the field holds a component: the loader finds the Probe on
    // Other, where the field "other" above keeps the object itself.
    EXPECT_EQ(p->peer.get(), g.component<Probe>("Other"));
    ASSERT_EQ(p->others.size(), 2u);
    ASSERT_EQ(p->pairs.size(), 1u);
    EXPECT_TRUE(p->pairs[0].state);
    EXPECT_EQ(g.component<Probe>("Other")->mood, ProbeMood::sleepy);
    // A lone dot is the object that carries the component, so this Probe refers to its own object.
    EXPECT_EQ(g.component<Probe>("Other")->other.get(), g.find("Other"));
    // The child's world position goes through the parent's turn of 90 degrees.
    Vec3 kid = g.find("Holder/Kid")->position();
    // Kid sits at (0, 0, 1) in Holder. A turn of 90 degrees about y takes that to (1, 0, 0), and
    // Holder's (1, 2, 3) makes it (2, 2, 3). Without the turn it would be (1, 2, 4), so x and z
    // tell the two apart.
    EXPECT_NEAR(kid.x, 2, 1e-4);
    EXPECT_NEAR(kid.z, 3, 1e-4);
    EXPECT_EQ(g.find("Holder")->visual().shape, Visual::Shape::Box);
    // Holder's shape leaves castsShadow out, so this checks the default; Kid sets it to false.
    EXPECT_TRUE(g.find("Holder")->visual().castsShadow);
    EXPECT_FALSE(g.find("Holder/Kid")->visual().castsShadow);
}

TEST(SceneLoad, TemplatesWithOverridesAndRuntimeInstances) {
    TestGame g;
    // Lid's reference "./.." starts at Lid and goes up to its parent. Being relative, it holds
    // under whatever name an instance of the template is given.
    g.writeTemplate("Crate", R"({"name": "Crate", "tag": "Crate",
      "components": [{"type": "Probe", "label": "crate", "count": 1}],
      "children": [{"name": "Lid", "components": [{"type": "Probe", "label": "lid", "other": "./.."}]}]})");
    g.load(R"({"objects": [
      {"template": "Crate", "name": "Big", "components": [{"type": "Probe", "count": 9}],
       "children": [{"name": "Lid", "active": false}]},
      {"name": "Maker", "components": [{"type": "Probe", "label": "maker", "spawn": "Crate", "offset": [0, 5, 0]}]}]})");
    // The scene's Probe entry is matched to the template's by type and merged key by key: count
    // goes from 1 to 9, while label, which the scene does not give, stays "crate". Children are
    // matched by name, so the Lid entry switches off the template's Lid and adds no second one.
    EXPECT_EQ(g.component<Probe>("Big")->count, 9);
    EXPECT_EQ(g.component<Probe>("Big")->label, "crate");
    EXPECT_FALSE(g.find("Big/Lid")->activeSelf());
    EXPECT_EQ(g.component<Probe>("Big/Lid")->other.get(), g.find("Big"));
    // Taking the log also empties it, so the last line read after the call comes from the spawn
    // and not from loading.
    g.takeLog();
    g.call("Maker", "Spawn");
    auto log = g.takeLog();
    EXPECT_EQ(log.back(), "maker spawned Maker/Crate");
    // The spawned crate becomes a child of Maker. Maker has no position of its own in the scene,
    // so the offset of 5 in y is also the crate's world height.
    EXPECT_NEAR(g.find("Maker/Crate")->position().y, 5, 1e-5);
    // A runtime copy resolves its references within itself: its Lid points at this crate, not at
    // Big, which came from the same template.
    EXPECT_EQ(g.component<Probe>("Maker/Crate/Lid")->other.get(), g.find("Maker/Crate"));
}

// A level is an instance of the level kit, and the scene an instance of the level: each link's
// keys go over the one below it, the scene's last; a shape's keys merge.
TEST(SceneLoad, TemplatesChainThroughInstancesOfOtherTemplates) {
    TestGame g;
    g.writeTemplate("Kit", R"({"name": "Kit", "tag": "Kit", "active": false,
      "components": [{"type": "Probe", "label": "kit", "count": 1, "wait": 1}],
      "children": [{"name": "Player", "position": [0, 0, 0], "shape": {"kind": "capsule", "size": [1, 2, 1], "color": [1, 0, 0]}},
                   {"name": "Camera"}]})");
    // Goal matches no child of Kit, so it is added, while the Player entry changes the one already
    // there.
    g.writeTemplate("LevelA", R"({"template": "Kit", "name": "Level1",
      "components": [{"type": "Probe", "count": 2}],
      "children": [{"name": "Player", "position": [1, 0, 0]}, {"name": "Goal"}]})");
    // LevelB gives no name, and neither does the scene, so the object keeps "Level1" from LevelA.
    // That is why the lookups below use that name.
    g.writeTemplate("LevelB", R"({"template": "LevelA", "components": [{"type": "Probe", "wait": 3}],
      "children": [{"name": "Player", "shape": {"color": [0, 0, 1]}}]})");
    g.writeTemplate("Loop1", R"({"template": "Loop2", "name": "L"})");
    g.writeTemplate("Loop2", R"({"template": "Loop1", "name": "L"})");
    g.writeTemplate("Orphan", R"({"template": "Nowhere", "name": "O"})");
    g.load(R"({"objects": [{"template": "LevelB", "active": true, "components": [{"type": "Probe", "label": "mine"}]}]})");
    Probe* p = g.component<Probe>("Level1");
    ASSERT_NE(p, nullptr);
    // Each value comes from the last link that gives it: label goes from "kit" to "mine" in the
    // scene, count from 1 to 2 in LevelA, wait from 1 to 3 in LevelB. The tag is given by Kit
    // alone and comes through the whole chain.
    EXPECT_EQ(p->label, "mine");
    EXPECT_EQ(p->count, 2);
    EXPECT_FLOAT_EQ(p->wait, 3);
    EXPECT_EQ(g.find("Level1")->tag(), "Kit");
    // LevelB mentions Player only to recolour it, so the position LevelA gave must survive that
    // later link.
    EXPECT_NEAR(g.find("Level1/Player")->position().x, 1, 1e-6);
    // A colour alone recolours the shape; its kind and size stay.
    const Visual& look = g.find("Level1/Player")->visual();
    EXPECT_EQ(look.shape, Visual::Shape::Capsule);
    EXPECT_FLOAT_EQ(look.size.y, 2);
    EXPECT_FLOAT_EQ(look.color.b, 1);
    // Keys merge but an array is replaced whole: red was 1 in Kit, and [0, 0, 1] leaves none of
    // it.
    EXPECT_FLOAT_EQ(look.color.r, 0);
    EXPECT_NE(g.find("Level1/Goal"), nullptr);
    EXPECT_NE(g.find("Level1/Camera"), nullptr);

    // A chain that comes back on itself, or ends at a template that is not there, is refused.
    for (auto [scene, message] : {std::pair{R"({"objects": [{"template": "Loop1"}]})", "template Loop1 chains more than 16 templates"},
                                  std::pair{R"({"objects": [{"template": "Orphan"}]})", "template Orphan: no template named Nowhere"}}) {
        g.writeScene("Bad", scene);
        std::string err;
        EXPECT_FALSE(g.tryLoad("Bad", &err));
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
}

TEST(SceneLoad, BadDataIsRefusedWholeWithOneClearMessage) {
    // The message is only a fragment that the error must contain; the file name and the log line
    // are checked apart from it in the loop.
    struct Case {
        std::string scene;
        std::string message;
    };
    // The two nesting cases at the end sit just over their limits. In the first, the brace, the
    // objects array and the object take three levels and the first bracket of the value is column
    // 40, so level 513 opens at column 549. In the second, 250 objects in the template and 20
    // around it pass 256 only when added together, so the limit must count across the template.
    const Case cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "line 2, column"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "lable": "x"}]}]})",
         "object A: Probe.lable: unknown field"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "other": "A/Nowhere"}]}]})",
         "object A: Probe.other: no object at A/Nowhere"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": "many"}]}]})",
         "object A: Probe.count: expected an integer, got \"many\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mood": "angry"}]}]})",
         "expected one of calm, busy, sleepy"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Robot"}]}]})", "A: unknown component type Robot"},
        // What a component keeps up or finds for itself is no scene data.
        {R"({"objects": [{"name": "A", "components": [{"type": "LevelManager", "ObjectiveTimer": 30}]}]})",
         "object A: LevelManager.ObjectiveTimer: the field is runtime state and cannot be set in scene data"},
        {R"({"objects": [{"name": "A", "components": [{"type": "MainDoor", "MainDoorAnim": "A"}]}]})",
         "object A: MainDoor.MainDoorAnim: the field is internal and cannot be set in scene data"},
        {R"({"objects": [{"name": "A", "colour": 3}]})", "A: unknown key \"colour\""},
        {R"({"objects": [{"template": "Missing", "name": "A"}]})", "no template named Missing"},
        {R"({"objects": [{"name": "A", "shape": {"kind": "box", "material": 3}}]})", "object A: shape.material: expected a text"},
        {R"({"objects": [{"name": "A", "components": [{"type": "lvl1scr", "chmats": ["Wall"], "chtexts": ["marble"]}]}]})",
         "lvl1scr.chtexts: [0]: no texture named marble (textures: bricks, tiles"},
        {R"({"objects": [{"name": "A", "components": [{"type": "QuizKit", "questions": [
           {"question": "Yes?", "answers": ["Yes"], "right": 0}]}]}]})",
         "QuizKit.questions: [0]: \"Yes?\" has 1 answers; a question has 2 to 4"},
        {R"({"objects": [{"name": "A", "components": [{"type": "QuizKit", "questions": [
           {"question": "Which?", "answers": ["a", "b", "c", "d", "e"], "right": 0}]}]}]})", "has 5 answers"},
        {R"({"objects": [{"name": "A", "components": [{"type": "QuizKit", "questions": [
           {"question": "Which?", "answers": ["a", "b"], "right": 2}]}]}]})",
         "\"Which?\" needs \"right\": the position of its right answer, 0 to 1"},
        {R"({"objects": [{"name": "A", "components": [{"type": "QuizKit", "questions": [
           {"question": "Which?", "answers": ["a", "b"]}]}]}]})", "needs \"right\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "QuizKit", "questions": [
           {"question": "Which?", "answers": ["a", "b"], "right": 0, "hint": "b"}]}]}]})", "unknown question field hint"},
        // Every key of an object names the object and the key.
        {R"({"objects": [{"name": "A", "position": "x"}]})", "object A: position: expected [x, y, z], got \"x\""},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "active": "yes"}]}]})", "object A/B: active: expected true or false"},
        {R"({"objects": [{"name": "A", "rotation": [0, 90]}]})", "object A: rotation: expected [x, y, z], got [0, 90]"},
        {R"({"objects": [{"name": "A", "shape": "box"}]})", "object A: shape: expected {kind, size, color, material, castsShadow}"},
        {R"({"objects": [{"name": "A", "shape": {"kind": "cone"}}]})", "object A: shape.kind: expected box, sphere"},
        {R"({"objects": [{"name": "A", "shape": {"kind": "box", "size": 2}}]})", "object A: shape.size: expected [x, y, z]"},
        {R"({"objects": [{"name": "A", "shape": {"kind": "box", "castsShadow": "no"}}]})", "object A: shape.castsShadow: expected true or false"},
        {R"({"objects": [{"name": "A", "tag": 7}]})", "object A: tag: expected a text, got 7"},
        // Numbers a field's type cannot hold.
        {R"({"objects": [{"name": "A", "position": [1e300, 0, 0]}]})", "object A: position: expected a number from -3.4e38 to 3.4e38"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 1e30}]}]})",
         "object A: Probe.count: expected an integer from -2147483648 to 2147483647"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "mood": -1e30}]}]})", "object A: Probe.mood: expected an integer from"},
        // Nesting past the limits: JSON in one file, objects through a template.
        {R"({"objects": [{"name": "A", "position": )" + std::string(600, '[') + std::string(600, ']') + "}]}",
         "line 1, column 549: nested deeper than 512 levels"},
        {R"({"templates": {"Deep": )" + nestedObjects(250, R"({"name": "Leaf"})") + R"(}, "objects": [)" + nestedObjects(20, R"({"template": "Deep"})") + "]}",
         "object N/N/…/N/N: objects nest deeper than 256 levels"},
    };
    for (auto& c : cases) {
        // Cut to 200 characters, since the bracket case alone holds 1200 brackets and would flood
        // a failure report.
        SCOPED_TRACE(c.scene.substr(0, 200));
        // A new game for each case, so that no object or log line from an earlier one can affect
        // the checks.
        TestGame g;
        g.load(R"({"objects": [{"name": "Keep", "components": [{"type": "Probe", "label": "keep"}]}]})");
        g.writeScene("Bad", c.scene);
        std::string err;
        EXPECT_FALSE(g.tryLoad("Bad", &err));
        EXPECT_NE(err.find("Bad.json"), std::string::npos) << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // The scene it was in keeps running; nothing of the bad one is left.
        EXPECT_EQ(g.run().scene().name(), "Test");
        EXPECT_NE(g.find("Keep"), nullptr);
        // Many of the bad scenes name their first object A, and some fail only in one of its
        // fields, so finding an A would mean that part of the scene had been put in place.
        EXPECT_EQ(g.find("A"), nullptr);
        auto log = g.takeLog();
        // The caller and the log get the same text; the log only adds its prefix. Nothing may be
        // logged after it.
        EXPECT_EQ(log.back(), "error: scene not loaded: " + err);
    }
}

// A template that cannot be read is refused alone: said once, and only scenes that use it refuse.
TEST(SceneLoad, ABadTemplateIsRefusedAloneAndReportedOnce) {
    TestGame g;
    // The second comma is the 19th character, which is the column the error must give.
    g.writeTemplate("Broken", R"({"name": "Broken",, })");
    // This one is valid JSON but an array, so it gets past the parser and is refused for its form
    // instead.
    g.writeTemplate("List", "[1, 2]");
    g.writeScene("Uses", R"({"objects": [{"name": "A", "children": [{"template": "Broken"}]}]})");
    g.load(R"({"objects": [{"name": "Keep"}]})");
    auto log = g.takeLog();
    // Exactly two lines: one for each bad template, and none for the scene, which uses neither and
    // loads.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("error: template refused: "), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("Broken.json: line 1, column 19: syntax error"), std::string::npos) << log[0];
    EXPECT_NE(log[1].find("List.json: a template file holds one object"), std::string::npos) << log[1];
    std::string err;
    // The template is used by a child of A, so the message says where: under A, in Uses.json.
    EXPECT_FALSE(g.tryLoad("Uses", &err));
    EXPECT_NE(err.find("Uses.json: under A: template Broken is refused ("), std::string::npos) << err;
    EXPECT_NE(g.find("Keep"), nullptr);
    g.load(R"({"objects": [{"name": "Again"}]})", "Other");
    // The second load would log both templates again if refusals were not remembered. The one line
    // left is that of the failed load of Uses in between.
    EXPECT_EQ(g.takeLog(), std::vector<std::string>{"error: scene not loaded: " + err});
}

TEST(SceneLoad, BackgroundLoadReportsProgressThenActivates) {
    TestGame g;
    g.writeScene("Next", R"({"objects": [{"name": "N", "components": [{"type": "Probe", "label": "next"}]}]})");
    g.load(R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "p"}]}]})");
    SceneLoadHandle h;
    {
        // LoadInBackground is not told which run it is for, so the scope makes this one current
        // during the call.
        Run::Scope s(g.run());
        h = Scenes::LoadInBackground("Next");
    }
    // Starting below zero lets a first progress of 0 pass. Progress may stand still between frames
    // but not fall.
    float last = -1;
    int frames = 0;
    // The bound of 100 frames turns a load that does not finish into a failed check below instead
    // of a test that hangs.
    while (!h.isDone() && frames < 100) {
        EXPECT_GE(h.progress(), last);
        last = h.progress();
        g.frames(1);
        ++frames;
    }
    EXPECT_TRUE(h.isDone());
    EXPECT_FLOAT_EQ(h.progress(), 1.0f);
    EXPECT_EQ(g.run().scene().name(), "Next");
}

// The loading screen waits for the play scene: refused, it would wait for ever. The game goes
// back to the menu instead, and the log says why.
TEST(SceneLoad, ARefusedPlaySceneTakesTheLoadingScreenBackToTheMenu) {
    TestGame g;
    g.writeScene("1", R"({"objects": [{"name": "A", "position": "x"}]})");
    std::string err;
    // The loading screen itself must load without fault; the refusal of scene 1 comes later, while
    // the frames run.
    ASSERT_TRUE(g.tryLoad("Loading", &err)) << err;
    g.frames(30);
    EXPECT_EQ(g.run().scene().name(), "Menu");
    auto log = g.takeLog();
    // Other lines may stand around the refusal, so any line will do that begins with the prefix,
    // which is what rfind at position 0 tests, and names the file, object and key.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("error: scene not loaded: ", 0) == 0 && line.find("1.json: object A: position:") != std::string::npos;
    }));
}
