// The settings' language and access page, each setting shown at work: the page steps through
// the text sizes and switches relaxed mode and captions, kept in the settings; in relaxed mode a level's
// countdown and a quiz question start at the longer time, and the level select says so; the
// keys read and write in the settings file.
#include <gtest/gtest.h>

#include "engine/services/SettingsFile.h"
#include "level/LevelManager.h"
#include "level/ObjectiveManager.h"
#include "platform/kits/QuizKit.h"
#include "platform/kits/RelaxedModeNote.h"
#include "platform/services/ProgressStore.h"
#include "tests/support/TestGame.h"

namespace {
// Reads the whole settings, changes the one flag and sets them back, so the other settings keep
// their values. Preferences is called with no game passed in, so the scope on this game's run has
// to be opened first. The tests call this before they load a scene, so that its objects find the
// setting in place from their first frame.
void setRelaxed(TestGame& g, bool on) {
    Run::Scope scope(g.run());
    PlayerSettings s = Preferences::Get();
    s.reading.relaxed = on;
    Preferences::Set(s);
}
}  // namespace

TEST(ReadingPanel, ThePageStepsTheTextSizeAndSwitchesRelaxedMode) {
    TestGame g;
    std::string error;
    ASSERT_TRUE(g.tryLoad("Menu", &error)) << error;
    g.frames(1);
    g.call("Settings", "Open");
    g.call("Settings/ReadingSettings", "Open");
    g.frames(1);
    // Both labels are looked up once and read again after each call, so the page has to change the
    // text of these same components.
    const Text& size = *g.component<Text>("Settings/ReadingSettings/Panel/TextSize/Label");
    const Text& relaxed = *g.component<Text>("Settings/ReadingSettings/Panel/Relaxed/Label");
    EXPECT_EQ(size.text, "Text size: Normal");
    EXPECT_EQ(relaxed.text, "Relaxed mode: off");
    // Three steps from Normal go through both larger sizes and back round to Normal, so the wrap
    // is checked too.
    const char* const steps[] = {"Text size: Large", "Text size: Largest", "Text size: Normal"};
    for (const char* step : steps) {
        g.call("Settings/ReadingSettings", "nextTextSize");
        EXPECT_EQ(size.text, step);
    }
    // A fourth step leaves the size at Large (0, 1, 2, 0, 1), so the stored 1 checked at the end
    // differs from the size the page started with.
    g.call("Settings/ReadingSettings", "nextTextSize");
    g.call("Settings/ReadingSettings", "toggleRelaxed");
    EXPECT_EQ(relaxed.text, "Relaxed mode: on");
    const Text& captions = *g.component<Text>("Settings/ReadingSettings/Panel/Captions/Label");
    EXPECT_EQ(captions.text, "Captions: off");
    g.call("Settings/ReadingSettings", "toggleCaptions");
    EXPECT_EQ(captions.text, "Captions: on");
    // The labels show only what the page says; from here on the stored settings themselves are
    // read, which needs the run's scope.
    Run::Scope scope(g.run());
    EXPECT_EQ(Preferences::Get().reading.textSize, 1);
    EXPECT_TRUE(Preferences::Get().reading.relaxed);
    EXPECT_TRUE(Preferences::Get().reading.captions);
    EXPECT_FLOAT_EQ(Preferences::Get().reading.textScale(), 1.25f);
}

TEST(RelaxedMode, ALevelsCountdownStartsAtTheLongerTime) {
    // The run with the setting off is the control: a countdown that was lengthened in both modes
    // would fail there.
    for (const bool on : {false, true}) {
        TestGame g;
        setRelaxed(g, on);
        {
            // The progress is stored before the level loads, and the block closes the scope before
            // tryLoad.
            Run::Scope scope(g.run());
            ProgressStore::SetInt("openlevel", 2);
            ProgressStore::SetInt("key", 1);
        }
        std::string error;
        ASSERT_TRUE(g.tryLoad("1", &error)) << error;
        g.frames(2);
        Run::Scope scope(g.run());
        LevelManager& level = *g.component<LevelManager>("Level1");
        ASSERT_TRUE(level.isTimeTrial);
        // The count and its time are read before GetObjective, so the comparison holds for the
        // objective about to start even if that call moves the count on.
        const int next = level.CurrentObjectiveCount;
        const float given = level.objectiveManager->getObjectiveTime(next);
        level.GetObjective();
        // No frame runs between GetObjective and this check, so the timer has lost nothing yet and
        // can be compared without a wider tolerance.
        EXPECT_FLOAT_EQ(level.ObjectiveTimer, on ? given * ReadingSettings::kRelaxedTime : given) << (on ? "relaxed" : "not relaxed");
    }
}

TEST(RelaxedMode, AQuizQuestionStartsAtTheLongerTime) {
    for (const bool on : {false, true}) {
        TestGame g;
        setRelaxed(g, on);
        g.load(R"({"objects": [{"template": "QuizKit", "name": "Quiz", "components": [
            {"type": "QuizKit", "secondsPerQuestion": 4, "questions": [{"question": "What colour is grass?", "answers": ["Red", "Green"], "right": 1}]}]}]})");
        g.frames(1);
        const QuizKit& quiz = *g.component<QuizKit>("Quiz");
        ASSERT_EQ(quiz.state, QuizState::Asking);
        // One frame has already run, taking about 0.017 s off the time; the tolerance of 0.05
        // covers that and is far smaller than the difference the setting makes.
        EXPECT_NEAR(quiz.timeLeft, quiz.secondsPerQuestion * (on ? ReadingSettings::kRelaxedTime : 1), 0.05f);
    }
}

TEST(RelaxedMode, TheLevelSelectSaysSo) {
    for (const bool on : {false, true}) {
        TestGame g;
        setRelaxed(g, on);
        std::string error;
        ASSERT_TRUE(g.tryLoad("levelselecion", &error)) << error;
        g.frames(1);
        // The first note found under any of the scene's objects is kept. It has to be there in
        // both modes, since only its text tells them apart: empty when relaxed mode is off.
        SceneObject* note = nullptr;
        for (const auto& root : g.run().scene().all())
            if (!note) {
                Run::Scope scope(g.run());
                if (auto* n = root->GetComponentInChildren<RelaxedModeNote>()) note = &n->gameObject();
            }
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->GetComponent<Text>()->text, on ? RelaxedModeNote::kNote : "");
    }
}

TEST(ReadingSettingsFile, TheKeysReadBackAndAValueOutsideItsRangeIsRefused) {
    PlayerSettings s;
    // The fields are filled by position, so one added or moved in the middle of the struct shifts
    // these values. Size 2 is the largest that is taken: 3 is refused below.
    s.reading = {"de", 2, true, true, true, true, true};
    std::string why;
    EXPECT_EQ(SettingsFile::parse(SettingsFile::text(s), why), s) << why;
    // Each text has a single wrong value: a size above or below 0 to 2, a size in range but not
    // whole, or a switch given as a number or a string. The refusal has to name the key at fault.
    const struct {
        const char* json;
        const char* why;
    } bad[] = {{R"({"textSize": 3})", "textSize"}, {R"({"textSize": -1})", "textSize"}, {R"({"textSize": 1.5})", "textSize"},
               {R"({"relaxed": 1})", "relaxed"}, {R"({"captions": "yes"})", "captions"},
               {R"({"reducedMotion": 2})", "reducedMotion"}};
    for (const auto& b : bad) {
        EXPECT_FALSE(SettingsFile::parse(b.json, why)) << b.json;
        EXPECT_NE(why.find(b.why), std::string::npos) << why;
    }
}
