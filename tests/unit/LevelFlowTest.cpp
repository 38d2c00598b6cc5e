// The level flow's tables and the paths a playtest cannot reach: the objective getters and
// their fallback line, the countdown texts, the message line's delayed hide, the riding start.
#include <gtest/gtest.h>

#include <algorithm>

#include "level/HUD_PopupManager.h"
#include "level/LevelManager.h"
#include "level/ObjectiveManager.h"
#include "platform/core/SceneResolver.h"
#include "engine/ui/UiScene.h"
#include "platform/view/MinimapKit.h"
#include "platform/services/ProgressStore.h"
#include "platform/view/Camera.h"
#include "tests/support/TestGame.h"

namespace {
long countOf(const std::vector<std::string>& log, const std::string& line) {
    // The match is on the whole line, so a longer line that merely contains the text isn't
    // counted.
    return std::count(log.begin(), log.end(), line);
}

// The play scene with level `level` selected, loaded but not yet run.
void loadPlayScene(TestGame& g, int level) {
    {
        // Both keys are stored before the load, so the chosen level is already in place when the
        // scene comes up. Callers can then still change objects before the first frame runs.
        Run::Scope scope(g.run());
        ProgressStore::SetInt("openlevel", 2);
        ProgressStore::SetInt("key", level);
    }
    std::string error;
    ASSERT_TRUE(g.tryLoad("1", &error)) << error;
}
}  // namespace

TEST(ObjectiveManager, GettersFallBackWithOneLogLineEach) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Two", "components": [{"type": "ObjectiveManager", "objectives": [
        {"ObjectiveName": "A", "ObjectiveDescription": "do A", "ObjectiveTime": 60},
        {"ObjectiveName": "", "ObjectiveDescription": "do B", "ObjectiveTime": 0}]}]},
      {"name": "None", "components": [{"type": "ObjectiveManager", "objectives": []}]}]})");
    ObjectiveManager& two = *g.component<ObjectiveManager>("Two");
    ObjectiveManager& none = *g.component<ObjectiveManager>("None");
    Run::Scope scope(g.run());
    // Empties the log of whatever loading wrote, so the first case starts counting from zero.
    g.takeLog();
    struct Case {
        ObjectiveManager* list;
        const char* getter;
        int index;
        std::string text;
        float time;
        bool logs;
    };
    // Only one expected value matters per row: the time rows compare `time`, the name and
    // description rows compare `text`, and the other is a filler.
    const Case cases[] = {
        {&two, "time", 0, "", 60, false},
        {&two, "time", 1, "", 0, true},  // no positive budget counts as not found
        {&two, "name", 0, "A", 0, false},
        {&two, "name", 1, "", 0, false},  // an empty name is still a name
        {&two, "description", 1, "do B", 0, false},
        {&two, "name", 2, "", 0, true},
        {&two, "description", 2, "", 0, true},
        {&two, "name", -1, "", 0, true},
        {&none, "name", 0, "", 0, true},
        {&none, "description", 0, "", 0, true},
        {&none, "time", 0, "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.getter) + " " + std::to_string(c.index));
        std::string getter = c.getter;
        if (getter == "time")
            EXPECT_EQ(c.list->getObjectiveTime(c.index), c.time);
        else if (getter == "name")
            EXPECT_EQ(c.list->getObjectiveName(c.index), c.text);
        else
            EXPECT_EQ(c.list->getObjectiveDescription(c.index), c.text);
        // Taking the log also empties it, so each case sees its own lines only. The size and the
        // count together demand that a failing getter writes the fallback line once and nothing
        // beside it.
        auto log = g.takeLog();
        EXPECT_EQ(log.size(), c.logs ? 1u : 0u);
        EXPECT_EQ(countOf(log, "No Objective Found"), c.logs ? 1 : 0);
    }
    EXPECT_EQ(two.getObjectivesCount(), 2);
    EXPECT_EQ(none.getObjectivesCount(), 0);

    // Entry 1 had an empty name and a time of 0, which made the time getter log. Once overwritten
    // it reads back without a line, and that is what the empty log below proves.
    two.setObjective(1, "B", "do B now", 30);
    EXPECT_EQ(two.getObjectiveName(1), "B");
    EXPECT_EQ(two.getObjectiveDescription(1), "do B now");
    EXPECT_EQ(two.getObjectiveTime(1), 30);
    EXPECT_TRUE(g.takeLog().empty());
    // Out of range is refused with an error line instead of writing past the list.
    none.setObjective(0, "X", "x", 1);
    auto log = g.takeLog();
    ASSERT_EQ(log.size(), 1u);
    // `rfind` with position 0 can match only at the start, so this is a prefix test and the rest
    // of the message may change freely.
    EXPECT_EQ(log[0].rfind("error: ObjectiveManager on None: setObjective 0", 0), 0u) << log[0];
    EXPECT_EQ(none.getObjectivesCount(), 0);
}

TEST(LevelManager, CountdownAndInitialTimerTexts) {
    struct Case {
        float secondsLeft;
        const char* countdown;
        const char* initial;
    };
    // Seconds are cut, not rounded: 59.99 gives 59. Whole hours drop out: 3725 is 1 h 2 min 5 s
    // and shows 2 and 5, and 3600 shows zeros. The countdown has a leading space and pads both
    // numbers to two digits; the initial text does neither.
    const Case cases[] = {
        {125.3f, " 02 : 05", "2 : 5"},  {754, " 12 : 34", "12 : 34"}, {3600, " 00 : 00", "0 : 0"},
        {9.5f, " 00 : 09", "0 : 9"},    {10.2f, " 00 : 10", "0 : 10"}, {59.99f, " 00 : 59", "0 : 59"},
        {60, " 01 : 00", "1 : 0"},      {3599.9f, " 59 : 59", "59 : 59"}, {3725, " 02 : 05", "2 : 5"},
        {0.4f, " 00 : 00", "0 : 0"},    {0, " 00 : 00", "0 : 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        EXPECT_EQ(LevelManager::countdownText(c.secondsLeft), c.countdown);
        EXPECT_EQ(LevelManager::initialTimerText(c.secondsLeft), c.initial);
    }
}

TEST(HUD_PopupManager, AnEarlierMessageHideIsNotCancelledByALaterMessage) {
    TestGame g;
    loadPlayScene(g, 1);
    SceneObject& line = *g.find("GameManager/HUD/Message");
    // A quarter second is exact in binary, so the frame times add up without rounding and the hide
    // falls on a predictable frame.
    const float dt = 0.25f;
    g.frames(1, dt);  // t = 0.25: the first message
    {
        Run::Scope scope(g.run());
        // Shown at 0.25 for 2 seconds, so its hide is due at 2.25. The second message, shown at
        // 1.75, would by itself last until 3.75.
        HUD_PopupManager::InstanceHUD.get()->ShowMessage("first", 2);
    }
    EXPECT_TRUE(line.activeSelf());
    g.frames(6, dt);  // t = 1.75: the second message
    {
        Run::Scope scope(g.run());
        HUD_PopupManager::InstanceHUD.get()->ShowMessage("second", 2);
    }
    g.frames(1, dt);
    // At t = 2.0 neither hide is due yet, which pins the switch-off to the next frame.
    EXPECT_TRUE(line.activeSelf());
    g.frames(1, dt);  // t = 2.25: the first message's hide
    EXPECT_FALSE(line.activeSelf());
    // The hide switches the object off but leaves its text, so the second message is still there
    // to read.
    EXPECT_EQ(line.GetComponent<Text>()->text, "second");
}

TEST(LevelManager, RidingStartMovesTheVehicleAndSeatsThePlayerInIt) {
    TestGame g;
    loadPlayScene(g, 1);
    Run::Scope scope(g.run());
    LevelManager& level = *g.component<LevelManager>("Level1");
    SceneResolver resolver(g.run());
    // Sets the field by its name from a data value, through the type's own reader. It has to
    // happen before the first frame, because that frame carries out the start.
    level.typeInfo().field("PlayerStartState")->read(level, Data::ofString("onRide"), resolver);
    SceneObject& player = *g.find("Level1/Player");
    SceneObject& car = *g.find("Level1/Car");
    SceneObject& start = *g.find("Level1/PlayerStart");
    // A position off the origin and a quarter turn make both halves of the pose visible: a car
    // that took over only one of them would fail a check below.
    start.setPosition({2, 0, 1});
    start.setRotation(Quat::euler({0, 90, 0}));
    g.frames(1);

    EXPECT_LT(distance(car.position(), Vec3{2, 0, 1}), 1e-5f);
    EXPECT_NEAR(car.eulerAngles().y, 90, 1e-3);
    // The player's enter-and-exit component seats the player at once; the vehicle component
    // reports the state and points the minimap at the vehicle camera.
    EXPECT_EQ(player.parent(), &car);
    EXPECT_FALSE(player.activeSelf());
    EXPECT_EQ(level.getPlayerState(), PlayerState::onRide);
    Camera* vehicleCamera = g.find("Level1/VehicleCamera")->GetComponent<Camera>();
    EXPECT_EQ(g.component<MinimapKit>("GameManager/HUD/Minimap")->playerCamera.get(), vehicleCamera);
    // Other lines are allowed; only one that begins with "error" fails the test.
    for (auto& line : g.takeLog()) EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
}

TEST(LevelManager, OnFootStartPointsTheMinimapAtTheRigsCameraEvenWhileTheRigIsOff) {
    TestGame g;
    loadPlayScene(g, 1);
    SceneObject& rig = *g.find("Level1/PlayerCamera");
    {
        Run::Scope scope(g.run());
        // The rig goes off before the first frame, so the minimap has to be given its camera while
        // the rig is already inactive.
        rig.SetActive(false);
    }
    g.frames(1);
    const MinimapKit& minimap = *g.component<MinimapKit>("GameManager/HUD/Minimap");
    // Two different things are wired: the camera is the component on the rig, the transform is the
    // rig object itself.
    EXPECT_EQ(minimap.playerCamera.get(), rig.GetComponent<Camera>());
    EXPECT_EQ(minimap.playerTransform.get(), &rig);
}

TEST(LevelManager, TheMinimapKeepsNorthUpUnlessItTurnsWithTheCamera) {
    TestGame g;
    loadPlayScene(g, 1);
    g.frames(1);
    MinimapKit& minimap = *g.component<MinimapKit>("GameManager/HUD/Minimap");
    Run::Scope scope(g.run());
    // The pitch of 18 is there to be ignored: only the turn of 120 about the vertical may show up
    // as a heading. No frame runs after this, so `mapHeading` has to work from the camera's
    // present rotation.
    g.find("Level1/PlayerCamera")->setRotation(Quat::euler({18, 120, 0}));
    EXPECT_EQ(mapHeading(minimap), 0);
    minimap.turnsWithCamera = true;
    EXPECT_NEAR(mapHeading(minimap), 120, 1e-3);
}
