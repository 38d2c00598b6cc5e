// What the window draws of the scene: shown shapes at their world placement, and the
// characters' procedural poses, which move the drawing only.
#include <gtest/gtest.h>

#include "engine/render/CharacterPose.h"
#include "engine/render/DrawList.h"
#include "platform/animation/Animator.h"
#include "platform/core/Material.h"
#include "platform/core/SceneResolver.h"
#include "tests/support/TestGame.h"

namespace {
// Tests what ends up in the draw list and how poses shift it, by loading scene text into a fresh
// TestGame and then reading back DrawItems or PoseOffsets. The first four tests share this scene,
// and its order matters because they index items by position, with a parent ahead of its children.
// Poses keep state between frames, so a test calls beginFrame with a rising time and frame number
// before asking for offsets. The later tests bring their own scenes for doors, particle bursts and
// texture swaps.
const char* kScene = R"({"objects": [
  {"name": "Table", "position": [1, 0, 0], "rotation": [0, 90, 0], "shape": {"kind": "box", "size": [2, 1, 1], "color": [1, 0, 0, 1]},
   "children": [
     {"name": "Cup", "position": [0, 0, 1], "shape": {"kind": "cylinder", "size": [0.2, 0.3, 0.2]}},
     {"name": "Away", "active": false, "shape": {"kind": "sphere"}, "children": [{"name": "Under", "shape": {"kind": "box"}}]},
     {"name": "Empty"}]},
  {"name": "Mum", "shape": {"kind": "capsule", "size": [0.6, 1.8, 0.6]},
   "components": [{"type": "Animator", "layers": [
     {"name": "Base", "states": ["Idle", "Walk", "Dance", "Sit"]}, {"name": "1", "states": []}, {"name": "2", "states": []},
     {"name": "3", "states": []}, {"name": "4", "states": []}, {"name": "Action", "states": ["Empty", "Cook", "dan"]}],
     "parameters": [{"name": "dan", "type": "int"}, {"name": "x", "type": "float"}]}],
   "children": [{"name": "LeftArm", "position": [-0.4, 0.4, 0], "shape": {"kind": "capsule", "size": [0.15, 0.6, 0.15]}}]}]})";

// Compares each component within 1e-4, since turning by 90 degrees in floats leaves tiny
// remainders where the exact result is 0.
void expectNear(Vec3 is, Vec3 want) {
    EXPECT_NEAR(is.x, want.x, 1e-4f);
    EXPECT_NEAR(is.y, want.y, 1e-4f);
    EXPECT_NEAR(is.z, want.z, 1e-4f);
}
}  // namespace

TEST(DrawList, ShownShapesAtTheirWorldPlacement) {
    TestGame g;
    g.load(kScene);
    DrawList list;
    collectDrawList(g.run(), list);
    ASSERT_EQ(list.items.size(), 4u);  // Table, Cup, Mum, LeftArm: nothing under an inactive object
    EXPECT_EQ(list.items[0].shape, Visual::Shape::Box);
    expectNear(list.items[0].position, {1, 0, 0});
    EXPECT_EQ(list.items[0].color, (Color{1, 0, 0, 1}));
    // The cup sits one unit along the table's forward, which the yaw turns to +x.
    expectNear(list.items[1].position, {2, 0, 0});
    // The cup has no rotation of its own, so its forward pointing to +x shows that it takes on the
    // table's yaw.
    expectNear(list.items[1].rotation * Vec3{0, 0, 1}, {1, 0, 0});
    // Visited are Table, Cup, Empty, Mum and LeftArm: Empty counts though it draws nothing, while
    // the inactive Away and its child Under are not counted.
    EXPECT_EQ(list.objectsVisited, 5u);
}

TEST(DrawList, APoseMovesThePartAndWhatHangsFromItButNotTheScene) {
    TestGame g;
    g.load(kScene);
    DrawList list;
    // Returning false leaves an object without an offset of its own. The cup gets false and still
    // rises by 1, because the table's offset carries down to its children.
    collectDrawList(g.run(), list, [](const SceneObject& o, PoseOffset& off) {
        if (o.name() != "Table") return false;
        off.translate = {0, 1, 0};
        return true;
    });
    expectNear(list.items[0].position, {1, 1, 0});
    expectNear(list.items[1].position, {2, 1, 0});
    // The scene's own position is read after the posed list was collected, and has not risen with
    // the drawing.
    expectNear(g.find("Table/Cup")->position(), {2, 0, 0});
}

TEST(CharacterPose, TheControllerAndTheMotionTellWhatACharacterIsDoing) {
    TestGame g;
    g.load(kScene);
    Run::Scope s(g.run());
    auto* a = g.component<Animator>("Mum");
    using A = CharacterPose::Activity;
    EXPECT_EQ(CharacterPose::activityOf(*a, 0), A::Idle);
    // The controller is still in Idle here, so the speed of 1.5 alone turns the answer into
    // Walking.
    EXPECT_EQ(CharacterPose::activityOf(*a, 1.5f), A::Walking) << "moving";
    a->Play("Walk");
    EXPECT_EQ(CharacterPose::activityOf(*a, 0), A::Walking);
    a->Play("Sit");
    EXPECT_EQ(CharacterPose::activityOf(*a, 0), A::Sitting);
    // Layers are numbered by their place in the scene text, so 5 is Action. Base is still in Sit,
    // which shows that the action layer takes precedence.
    a->Play("Cook", 5);
    EXPECT_EQ(CharacterPose::activityOf(*a, 0), A::Acting) << "the action layer away from its rest state";
    a->Play("dan", 5);
    EXPECT_EQ(CharacterPose::activityOf(*a, 0), A::Dancing) << "the dance game's state on the action layer";
    // Leaving the dan state first means that only the dan parameter, set to 2 next, can make the
    // answer Dancing; Cook alone gave Acting above.
    a->Play("Cook", 5);
    a->SetInteger("dan", 2);
    EXPECT_EQ(CharacterPose::activityOf(*a, 0), A::Dancing);
}

TEST(CharacterPose, AWalkingCharacterSwingsItsArmsAboutTheShoulder) {
    TestGame g;
    g.load(kScene);
    CharacterPose pose;
    SceneObject* mum = g.find("Mum");
    SceneObject* arm = g.find("Mum/LeftArm");
    PoseOffset off;
    pose.beginFrame(0.0, 1);
    // Mum is posed even while standing still. She is asked before her arm in each frame here, as
    // the arm's swing depends on how she moves.
    EXPECT_TRUE(pose.pose(*mum, off));
    EXPECT_FALSE(pose.pose(*arm, off)) << "standing still, the arms hang";
    // Walked 0.1 m in 1/20 s, seen over a few frames.
    for (int f = 2; f < 6; ++f) {
        // The first step goes from 0 to 0.2 m in 0.3 s; each later one covers 0.1 m in 0.05 s,
        // which is 2 m/s.
        mum->setPosition({0.1f * static_cast<float>(f), 0, 0});
        pose.beginFrame(0.05 * f + 0.2, f);
        pose.pose(*mum, off);
    }
    // The calls for Mum wrote into the same offset, so it is cleared to leave only the arm's
    // values for the checks.
    off = {};
    ASSERT_TRUE(pose.pose(*arm, off));
    EXPECT_GT(std::fabs(off.rotate.x), 0.01f);
    // The top of the arm (its shoulder) stays where it was.
    const Vec3 shoulder{0, 0.3f, 0};
    const Vec3 local = arm->localPosition();
    // Both sides are in Mum's space. The capsule is 0.6 tall, so its top is 0.3 above its centre;
    // turning about the centre would move that point, and the translation has to cancel this.
    expectNear(local + off.translate + (arm->localRotation() * off.rotate) * shoulder, local + arm->localRotation() * shoulder);
}

TEST(CharacterPose, ADoorSwingsOpenAboutItsHingeWhileItsParameterIsSetAndShutsAfter) {
    TestGame g;
    g.load(R"({"objects": [{"name": "FrontDoor", "shape": {"kind": "box", "size": [1.4, 2.4, 0.1]},
      "components": [{"type": "Animator", "parameters": [{"name": "MainDoor", "type": "int"}]}]}]})");
    Run::Scope s(g.run());
    CharacterPose pose;
    SceneObject* door = g.find("FrontDoor");
    // The swing advances with the time between calls on the same pose, so the calls below depend
    // on their order.
    auto opening = [&](double time, long long frame) {
        PoseOffset off;
        pose.beginFrame(time, frame);
        EXPECT_TRUE(pose.pose(*door, off));
        return off;
    };
    EXPECT_NEAR(opening(0, 1).rotate.w, 1.0f, 1e-5f) << "shut";
    g.component<Animator>("FrontDoor")->SetInteger("MainDoor", 1);
    opening(0.4, 2);  // half way
    PoseOffset open = opening(1.0, 3);
    // Turned vectors are compared instead of quaternions, because q and -q stand for the same
    // rotation.
    expectNear(open.rotate * Vec3{1, 0, 0}, Quat::euler({0, -95, 0}) * Vec3{1, 0, 0});
    const Vec3 hinge{-0.7f, 0, 0};
    // The door is 1.4 wide and centred on its origin, so the hinge edge is at x = -0.7 and must
    // not move.
    expectNear(open.translate + open.rotate * hinge, hinge);
    g.component<Animator>("FrontDoor")->SetInteger("MainDoor", 0);
    EXPECT_NEAR(opening(2.0, 4).rotate.w, 1.0f, 1e-5f) << "shut again";
}

TEST(DrawList, ABurstDrawsItsParticlesFlyingOutAndFadingUntilItEnds) {
    TestGame g;
    g.load(R"({"objects": [{"name": "Sparkle", "position": [0, 1, 0],
      "components": [{"type": "ParticleEffect", "duration": 1, "count": 10, "speed": 2, "size": 0.1, "color": [1, 1, 0, 1]}]}]})");
    Run::Scope s(g.run());
    DrawList list;
    g.frames(30, 1.0f / 60.0f);  // half way through
    collectDrawList(g.run(), list);
    ASSERT_EQ(list.items.size(), 10u);
    for (const DrawItem& p : list.items) {
        EXPECT_EQ(p.shape, Visual::Shape::Sphere);
        // After 30 of 60 frames half the duration is gone and alpha has dropped from 1 to 0.5; the
        // tolerance of 0.02 leaves room for one frame, about 0.017.
        EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
        EXPECT_GT(distance(p.position, {0, 1, 0}), 0.5f) << "flown out";
        EXPECT_LT(p.size.x, 0.1f);
    }
    // Together with the first 30 this makes 61 frames, one past the duration, so rounding in the
    // summed frame times cannot keep the burst alive.
    g.frames(31, 1.0f / 60.0f);
    collectDrawList(g.run(), list);
    EXPECT_TRUE(list.items.empty()) << "the burst is over";
}

// lvl1scr gives each listed material its texture: every shape drawn with that material
// changes, in this scene and in what is made later, and nothing else does.
TEST(DrawList, ATextureSwapOnASharedMaterialChangesEveryShapeDrawnWithIt) {
    TestGame g;
    g.writeTemplate("Panel", R"({"name": "Panel", "shape": {"kind": "plane", "material": "Wallpaper"}})");
    g.load(R"({"objects": [
      {"name": "Left", "shape": {"kind": "box", "material": "Wallpaper"}},
      {"name": "Floor", "shape": {"kind": "plane", "material": "Floorboards"}},
      {"name": "Right", "shape": {"kind": "box", "material": "Wallpaper"}},
      {"name": "Plain", "shape": {"kind": "sphere"}},
      {"name": "Dresser", "active": false, "components": [
        {"type": "lvl1scr", "chmats": ["Wallpaper", "Floorboards"], "chtexts": ["stripes", "wood", "dots"]}]}]})");
    DrawList list;
    auto textures = [&] {
        collectDrawList(g.run(), list);
        std::vector<std::string_view> names;
        for (const DrawItem& it : list.items) names.push_back(it.texture.name());
        return names;
    };
    EXPECT_EQ(textures(), (std::vector<std::string_view>{"", "", "", ""}));
    {
        Run::Scope s(g.run());
        g.find("Dresser")->SetActive(true);
    }
    g.frames(1);
    // Materials and textures pair up by index: Wallpaper gets stripes and Floorboards gets wood.
    // The third texture, dots, has no partner and is ignored.
    EXPECT_EQ(textures(), (std::vector<std::string_view>{"stripes", "wood", "stripes", ""}));
    Run::Scope s(g.run());
    Instantiate(SceneResolver(g.run()).templateNamed("Panel"), {}, {});
    EXPECT_EQ(textures().back(), "stripes");
}

TEST(DrawList, ATextureSwapWithTooFewTexturesChangesNothing) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Wall", "shape": {"kind": "box", "material": "Tiles"}},
      {"name": "Dresser", "components": [{"type": "lvl1scr", "chmats": ["Tiles", "Grout"], "chtexts": ["checks"]}]}]})");
    g.frames(1);
    // Tiles does have a texture at its index, but one texture for two materials refuses the whole
    // swap, so no part of it is applied.
    EXPECT_EQ(g.find("Wall")->visual().material.mainTexture(), Texture());
    auto log = g.takeLog();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "error: lvl1scr on Dresser: chtexts has 1 textures for 2 materials; nothing changed"),
              log.end());
}
