// Lookups by tag and by type: the same answer a walk of the live tree gives, after every kind
// of change the scene goes through.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Platform.h"
#include "platform/core/SceneResolver.h"
#include "platform/run/Run.h"
#include "tests/support/TestGame.h"

using Lines = std::vector<std::string>;

namespace {
class Marker : public Component {
    BUSY_COMPONENT(Marker)
};
void Marker::describe(Describe<Marker>&) {}

// Says, as its object goes, what the lookups still see.
class Witness : public Component {
    BUSY_COMPONENT(Witness)
public:
    void onRemove() override {
        SceneObject* cp = FindWithTag("CP");
        Marker* m = FindObjectOfType<Marker>(true);
        Log(std::string("tag ") + (cp ? cp->path() : "none") + ", marker " + (m ? m->gameObject().path() : "none"));
    }
};
void Witness::describe(Describe<Witness>&) {}

std::string tagged(const std::string& tag) {
    SceneObject* o = FindWithTag(tag);
    return o ? o->path() : "none";
}
std::string marked(bool includeInactive = false) {
    Marker* m = FindObjectOfType<Marker>(includeInactive);
    return m ? m->gameObject().path() : "none";
}
}  // namespace

TEST(SceneIndex, TagLookupsFollowActivationRetaggingMovesInstancesAndRemovals) {
    TestGame g;
    g.writeTemplate("Flag", R"({"name": "Flag", "tag": "CP"})");
    g.load(R"({"objects": [
      {"name": "A", "tag": "CP", "active": false},
      {"name": "B", "children": [{"name": "B1", "tag": "CP"}]},
      {"name": "C"}]})");
    Run::Scope s(g.run());
    EXPECT_EQ(tagged("CP"), "B/B1");  // A is inactive
    g.find("A")->SetActive(true);
    EXPECT_EQ(tagged("CP"), "A");
    g.find("A")->setTag("Other");
    EXPECT_EQ(tagged("CP"), "B/B1");
    EXPECT_EQ(tagged("Other"), "A");
    g.find("C")->setTag("CP");
    EXPECT_EQ(tagged("CP"), "B/B1");
    // Moved to the end of the roots, B1 now comes after C whatever order they were made in.
    ASSERT_TRUE(g.find("B/B1")->setParent(nullptr));
    EXPECT_EQ(tagged("CP"), "C");
    g.find("B")->setParent(g.find("A"));
    g.find("A/B")->AddComponent<Marker>();  // a component changes nothing of the tags
    ASSERT_TRUE(g.find("B1")->setParent(g.find("A/B")));
    EXPECT_EQ(tagged("CP"), "A/B/B1");
    g.find("A/B")->SetActive(false);
    EXPECT_EQ(tagged("CP"), "C");
    g.find("C")->setTag("");
    EXPECT_EQ(tagged("CP"), "none");
    EXPECT_EQ(tagged(""), "C");  // the untagged: the first active object without a tag

    SceneObject* flag = Instantiate(SceneResolver(g.run()).templateNamed("Flag"), {}, {}, g.find("A"));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(tagged("CP"), "A/Flag");
    Remove(flag);
    EXPECT_EQ(tagged("CP"), "A/Flag");  // still there until the frame's end
    g.run().endFrame();
    EXPECT_EQ(tagged("CP"), "none");
    g.find("A/B")->SetActive(true);
    EXPECT_EQ(tagged("CP"), "A/B/B1");
}

TEST(SceneIndex, TypeLookupsFollowAddedComponentsActivationInstancesAndRemovals) {
    TestGame g;
    g.writeTemplate("Marked", R"({"name": "Marked", "components": [{"type": "Probe", "label": "m"}]})");
    g.load(R"({"objects": [
      {"name": "Off", "active": false, "children": [{"name": "Inner"}]},
      {"name": "On"},
      {"name": "Last"}]})");
    Run::Scope s(g.run());
    EXPECT_EQ(marked(), "none");  // the first lookup learns the type
    g.find("Last")->AddComponent<Marker>();
    EXPECT_EQ(marked(), "Last");
    g.find("Off/Inner")->AddComponent<Marker>();
    EXPECT_EQ(marked(), "Last");
    EXPECT_EQ(marked(true), "Off/Inner");
    g.find("Off")->SetActive(true);
    EXPECT_EQ(marked(), "Off/Inner");
    // The first of two on one object is the one added first.
    Marker* first = g.find("On")->AddComponent<Marker>();
    g.find("On")->AddComponent<Marker>();
    g.find("Off")->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marker>(), first);

    // A type learnt after the scene loaded finds what was there and what comes later.
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    SceneObject* made = Instantiate(SceneResolver(g.run()).templateNamed("Marked"), {}, {}, g.find("On"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>()->label, "m");
    Remove(g.find("On"));
    g.run().endFrame();
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(marked(), "Last");
    EXPECT_EQ(marked(true), "Off/Inner");
}

TEST(SceneIndex, WhatIsBeingRemovedIsNoLongerFoundByItsOwnRemovalCallbacks) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Going", "tag": "CP", "children": [{"name": "Inner"}]},
      {"name": "Staying", "tag": "CP"}]})");
    {
        Run::Scope s(g.run());
        g.find("Going/Inner")->AddComponent<Marker>();
        g.find("Going")->AddComponent<Witness>();
        Remove(g.find("Going"));
    }
    g.takeLog();
    g.frames(1);
    EXPECT_EQ(g.takeLog(), (Lines{"tag Staying, marker none"}));
    // A scene going whole: nothing of it is found while it goes.
    {
        Run::Scope s(g.run());
        g.find("Staying")->AddComponent<Marker>();
        g.find("Staying")->AddComponent<Witness>();
    }
    g.load(R"({"objects": [{"name": "Next", "tag": "CP"}]})", "Next");
    Lines log = g.takeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "tag none, marker none"), log.end());
    Run::Scope s(g.run());
    EXPECT_EQ(tagged("CP"), "Next");
    EXPECT_EQ(marked(true), "none");
}

TEST(SceneIndex, EveryComponentOfATypeSortsIntoTheOrderOfAWalk) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "A", "children": [{"name": "A1"}, {"name": "A2", "active": false}]},
      {"name": "B"}]})");
    Run::Scope s(g.run());
    SceneRoots& scene = g.run().scene();
    auto exact = [](const Component& c) { return &c.typeInfo() == &typeInfoOf<Marker>(); };
    Marker* onB = g.find("B")->AddComponent<Marker>();
    Marker* onA2 = g.find("A/A2")->AddComponent<Marker>();
    Marker* onA1 = g.find("A/A1")->AddComponent<Marker>();
    Marker* secondOnA1 = g.find("A/A1")->AddComponent<Marker>();
    std::vector<Component*> all = scene.allOf(exact);
    EXPECT_EQ(all.size(), 4u);  // inactive ones too
    SceneIndex::sortInTreeOrder(scene.all(), all);
    EXPECT_EQ(all, (std::vector<Component*>{onA1, secondOnA1, onA2, onB}));
    // Moved last among the roots, A1 follows B.
    ASSERT_TRUE(g.find("A/A1")->setParent(nullptr));
    SceneIndex::sortInTreeOrder(scene.all(), all);
    EXPECT_EQ(all, (std::vector<Component*>{onA2, onB, onA1, secondOnA1}));
    Remove(g.find("B"));
    g.run().endFrame();
    EXPECT_EQ(scene.allOf(exact).size(), 3u);
}
