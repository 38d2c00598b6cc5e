// The front end: level progress rules, the play scene's level switch, the shipped scenes, and
// the headless start of the game.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "engine/core/GamePaths.h"
#include "frontend/levelmanager.h"
#include "frontend/lvl.h"
#include "platform/services/ProgressStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "tests/support/TestGame.h"

namespace fs = std::filesystem;

namespace {
// Progress is two stored numbers, the highest open level and the selected one, and most tests here
// seed them, load a scene, act, step a frame or two and look at the store, the log and the scene
// reached. The first groups use tiny scenes written in place to pin down unlocking, selecting and
// the switch that activates a level's root. The later ones load the shipped scenes and compare the
// level select with the play scene's list, and one runs the game as a separate process and reads
// its output. An absent number here means that key is never written, as on a fresh store.
struct Stored {
    std::optional<int> openlevel, key;
};

void store(TestGame& g, const Stored& s) {
    if (s.openlevel) g.game().services().store->setInt("openlevel", *s.openlevel);
    if (s.key) g.game().services().store->setInt("key", *s.key);
}

// A key that was never written reads as 0, which the fresh-store cases count on.
int stored(TestGame& g, const char* key) { return g.game().services().store->getInt(key); }

// Only lines that begin with "error: " count, so warnings pass. The pointer must not be null, and
// its string is left alone when nothing is found.
bool hasErrorLine(const std::vector<std::string>& log, std::string* first) {
    for (auto& l : log)
        if (l.rfind("error: ", 0) == 0) {
            *first = l;
            return true;
        }
    return false;
}

const char* kEmptyScene = R"({"objects": [{"name": "Here"}]})";
}  // namespace

TEST(LevelProgress, UnlockSelectAndRead) {
    struct Case {
        const char* what;
        Stored before;
        enum { Update, Select } op;
        int argument;
        int openlevel, key;
        std::vector<std::string> log;
        const char* scene;  // the scene after the call has taken effect
    };
    // Unlocking only ever raises openlevel: with 5 open, 3 and 5 change nothing and 6 is stored
    // and logged. Selecting needs a level no higher than openlevel, so 5 loads and 6 does not; on
    // a fresh store openlevel is 0 and even level 1 is locked. Neither call touches the other's
    // number.
    const Case cases[] = {
        {"unlocking a level already open changes nothing", {5, 2}, Case::Update, 3, 5, 2, {}, "Here"},
        {"unlocking the same level changes nothing", {5, 2}, Case::Update, 5, 5, 2, {}, "Here"},
        {"unlocking the next level raises it and logs it", {5, 2}, Case::Update, 6, 6, 2, {"6"}, "Here"},
        {"unlocking on a fresh store", {}, Case::Update, 2, 2, 0, {"2"}, "Here"},
        {"selecting the highest open level stores it and loads", {5, 2}, Case::Select, 5, 5, 5, {}, "Loading"},
        {"selecting a lower level stores it and loads", {5, 2}, Case::Select, 1, 5, 1, {}, "Loading"},
        {"selecting a locked level changes nothing", {5, 2}, Case::Select, 6, 5, 2, {}, "Here"},
        {"on a fresh store every level is locked", {}, Case::Select, 1, 0, 0, {}, "Here"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        // The progress goes in before the load, so the scene starts with it already there.
        store(g, c.before);
        g.load(kEmptyScene, "Here");
        // Clears the lines from loading, leaving only those of the call under test.
        g.takeLog();
        {
            Run::Scope scope(g.run());
            if (c.op == Case::Update)
                levelmanager::UpdateLevel(c.argument);
            else
                levelmanager::setLevel(c.argument);
            EXPECT_EQ(levelmanager::GetLevel(), c.key);
        }
        EXPECT_EQ(stored(g, "openlevel"), c.openlevel);
        EXPECT_EQ(stored(g, "key"), c.key);
        // A loading screen that starts loads the play scene; two frames show the request alone.
        g.frames(2);
        EXPECT_EQ(g.run().scene().name(), c.scene);
        auto log = g.takeLog();
        // The log is compared for unlocking only, because a selection that succeeds goes on to
        // load another scene.
        if (c.op == Case::Update) {
            EXPECT_EQ(log, c.log);
        }
    }
}

TEST(LevelSwitch, ActivatesTheSelectedRootAsThePlaySceneIsCreated) {
    struct Case {
        const char* what;
        const char* lvlFields;
        std::optional<int> storedKey;
        bool first, second;              // roots active afterwards
        std::vector<std::string> log;    // as the scene is created
        int keyAfter;
        const char* sceneAfter;
    };
    // A stored level outside the list is pulled to its nearest end before the level select opens:
    // with two roots, 3 becomes 2 and a missing key, read as 0, becomes 1. The override takes its
    // level from the component, so the stored 1 stays as it was.
    const Case cases[] = {
        {"the stored level", "", 1, true, false, {"First", "first created", "first enabled"}, 1, "Play"},
        {"the stored second level", "", 2, false, true, {"Second", "second created", "second enabled"}, 2, "Play"},
        {"the designer's override, store untouched and nothing logged", R"(, "UseMyKey": true, "key": 2)", 1, false, true,
         {"second created", "second enabled"}, 1, "Play"},
        {"past the last level: back to the level select with the last one selected", "", 3, false, false,
         {"no level 3, back to level select"}, 2, "levelselecion"},
        {"nothing selected: back to the level select with the first one selected", "", std::nullopt, false, false,
         {"no level 0, back to level select"}, 1, "levelselecion"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame g;
        if (c.storedKey) store(g, {2, *c.storedKey});
        // Both roots start inactive and carry a Probe, which logs when it is created and enabled.
        // Only the chosen root's lines may appear, so the log also shows that the other level's
        // components never came to life.
        g.load(std::string(R"({"objects": [
          {"name": "Switch", "components": [{"type": "lvl", "lvls": ["First", "Second"])") + c.lvlFields + R"(}]},
          {"name": "First", "active": false, "components": [{"type": "Probe", "label": "first"}]},
          {"name": "Second", "active": false, "components": [{"type": "Probe", "label": "second"}]}]})",
               "Play");
        // Read before a single frame has run: the root must be activated while the scene is being
        // created.
        EXPECT_EQ(g.takeLog(), c.log);
        EXPECT_EQ(g.find("First")->activeSelf(), c.first);
        EXPECT_EQ(g.find("Second")->activeSelf(), c.second);
        EXPECT_EQ(stored(g, "key"), c.keyAfter);
        // The scene change is only requested during loading and takes effect in the frames that
        // follow.
        g.frames(2);
        EXPECT_EQ(g.run().scene().name(), c.sceneAfter);
    }
}

TEST(LevelSwitch, AnOverrideWithoutARootIsReportedAndActivatesNothing) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Switch", "components": [{"type": "lvl", "lvls": ["First"], "UseMyKey": true, "key": 2}]},
      {"name": "First", "active": false}]})");
    // An override past the list is not pulled back to the last level as a stored one is. It gives
    // this one error, and First stays inactive.
    EXPECT_EQ(g.takeLog(), std::vector<std::string>{"error: lvl: UseMyKey level 2 has no root (1 levels)"});
    EXPECT_FALSE(g.find("First")->activeSelf());
}

// Every scene the game ships loads and runs its first second without an error line, on the
// progress of a player who has opened level 1.
TEST(ShippedScenes, EachLoadsAndRunsWithoutErrors) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(shippedScenesFolder()))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    // Without this an empty folder would pass, as the loop below would check nothing.
    ASSERT_FALSE(names.empty());
    for (auto& name : names) {
        SCOPED_TRACE(name);
        TestGame g;
        store(g, {1, 1});
        std::string err;
        // A scene that does not load ends the whole test here, while an error line further down is
        // noted and the remaining scenes still run.
        ASSERT_TRUE(g.tryLoad(name, &err)) << err;
        g.frames(60);
        std::string first;
        EXPECT_FALSE(hasErrorLine(g.takeLog(), &first)) << first;
    }
}

// The level select offers exactly the play scene's levels, each with its icon: an entry with no
// level behind it would lead through the loading screen and straight back.
TEST(ShippedScenes, LevelSelectMatchesThePlayScenesLevels) {
    TestGame g;
    store(g, {1, 1});
    ASSERT_TRUE(g.tryLoad("1", nullptr));
    lvl* levels = nullptr;
    for (auto& root : g.run().scene().all())
        if (auto* l = root->GetComponentInChildren<lvl>(true)) levels = l;
    ASSERT_NE(levels, nullptr);
    // Kept as a plain number, because levels points into the play scene and the next load puts
    // another scene in its place.
    const size_t count = levels->lvls.size();
    ASSERT_TRUE(g.tryLoad("levelselecion", nullptr));
    levelmanager* select = nullptr;
    for (auto& root : g.run().scene().all())
        if (auto* l = root->GetComponentInChildren<levelmanager>(true)) select = l;
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->container->childCount(), count);
    EXPECT_EQ(select->levelIcons.size(), count);
}

namespace {
// The status stays -1 when the pipe cannot be made, and is also -1 when the program ends by a
// signal instead of exiting.
struct Finished {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs a program with arguments, no shell in between.
Finished runProgram(std::vector<std::string> args) {
    int out[2];
    if (pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        // Both streams go into the same pipe, so the text comes out in the order the program wrote
        // it.
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // execv reads the list up to a null pointer. The entries point into args, which must stay
        // unchanged until the call, and the first must be a path, as PATH is not searched.
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit ends the child without running the exit handlers or
        // flushing the buffers copied from the test runner.
        _exit(127);
    }
    // The parent has to give up its own write end, or read would never report the end of the
    // output and the loop below would hang.
    close(out[1]);
    Finished f;
    char buf[4096];
    // Read to the end before waiting: a child that fills the pipe blocks until someone reads, so
    // waiting first could leave both stuck.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) f.output.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return f;
}
}  // namespace

TEST(HeadlessStart, RunsFromTheSplashToTheMainMenuAndStops) {
    TestGame g;  // for its temporary folder: the player's real progress is never touched
    Finished f = runProgram({BUSYDAY_GAME, "--headless", "--data-dir", (g.folder() / "data").string()});
    EXPECT_EQ(f.status, 0) << f.output;
    // The two lines must follow each other directly, so no other scene or message may come between
    // them.
    EXPECT_NE(f.output.find("scene Splash\nscene Menu\n"), std::string::npos) << f.output;
    EXPECT_EQ(f.output.find("error: "), std::string::npos) << f.output;
}

// The play scene's level list decides the level select's entries: fewer levels hide the entries
// past them, more make entries from the entry template on further pages, laid out as the first
// page, each with its number and its level for the button.
TEST(ShippedScenes, LevelSelectFollowsThePlaySceneLevelCount) {
    struct Case {
        int levels;
        size_t entries;  // the container's children
        int shown;       // active on the first page
        bool nextPage;
    };
    // The level select comes with 12 entries, one full page. Two levels keep all 12 children but
    // show 2; twelve fill the page exactly and need no next page; fourteen add two entries, which
    // wait on page two.
    for (const Case c : {Case{2, 12, 2, false}, Case{12, 12, 12, false}, Case{14, 14, 12, true}}) {
        TestGame g;
        std::string list, roots;
        for (int n = 1; n <= c.levels; ++n) {
            list += std::string(n > 1 ? ", " : "") + "\"L" + std::to_string(n) + "\"";
            roots += ", {\"name\": \"L" + std::to_string(n) + "\", \"active\": false}";
        }
        // This list is what the level select counts, so the scene has to be written before
        // levelselecion is loaded. The names run from L1 and the roots are inactive, as in the
        // switch tests.
        g.writeScene("1", R"({"objects": [{"name": "LevelSwitch", "components": [{"type": "lvl", "lvls": [)" + list + "]}]}" + roots + "]}");
        store(g, {c.levels, 1});
        ASSERT_TRUE(g.tryLoad("levelselecion", nullptr));
        g.frames(1);
        levelmanager* select = nullptr;
        for (auto& root : g.run().scene().all())
            if (auto* l = root->GetComponentInChildren<levelmanager>(true)) select = l;
        ASSERT_NE(select, nullptr);
        SceneObject& entries = *select->container;
        ASSERT_EQ(entries.childCount(), c.entries) << c.levels;
        int shown = 0;
        for (size_t i = 0; i < entries.childCount(); ++i) shown += entries.child(i)->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown) << c.levels;
        EXPECT_EQ(g.find("Canvas/NextPage")->activeSelf(), c.nextPage) << c.levels;
        EXPECT_EQ(select->pageCount(), c.nextPage ? 2 : 1);
        // The checks below need entries 13 and 14, which only the last case has.
        if (c.levels < 14) continue;
        // Children count from 0, so child 12 is level 13, the first entry of page two.
        SceneObject& thirteen = *entries.child(12);
        EXPECT_EQ(thirteen.name(), "Level13");
        EXPECT_EQ(g.component<Text>("Canvas/Levels/Level14/Number")->text, "Level 14");
        // Level 13 takes the first slot of its page, so it shares its x position with the first
        // entry of page one.
        EXPECT_EQ(thirteen.GetComponent<UIRect>()->position.x, entries.child(0)->GetComponent<UIRect>()->position.x);
        // The button passes its own level number, 14, not the index 13 nor the number of the entry
        // it was made from.
        EXPECT_EQ(entries.child(13)->GetComponent<Button>()->onClick.at(0).argument.number, 14);
        g.call("LevelSelect", "showNextPage");
        EXPECT_TRUE(thirteen.activeSelf());
        // Child 11 is level 12, the last on page one, which must be hidden once page two is up.
        EXPECT_FALSE(entries.child(11)->activeSelf());
        EXPECT_TRUE(g.find("Canvas/PreviousPage")->activeSelf());
    }
}
