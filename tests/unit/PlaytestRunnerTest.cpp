// The playtest runner as level designers meet it: the test_busyday binary on scripts in a
// temporary folder, judged by its exit status and exactly what it prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

// Runs the playtest binary as a child process on small scripts and compares its exit status and
// printed text with what is expected. Each test gets a fresh folder from SetUp, script() writes a
// file there and hands back its path, and play() passes such paths to the binary, so scripts have
// to be written before they are played. The tests look for three statuses: 0 when the checks pass,
// 1 when a check fails, 2 when a script is malformed or asks for something not allowed, or when
// the opening scene is refused. Check results are read from the child's output, log lines from its
// error stream.
class PlaytestRunner : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs this writable string, and dir_ can
        // take the name only after the call has succeeded.
        std::string tmpl = (fs::temp_directory_path() / "busyday-runner-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing, so a folder that
        // cannot be deleted does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string script(const std::string& name, const std::string& text) {
        std::string path = (dir_ / name).string();
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a child process reads it.
        std::ofstream(path) << text;
        return path;
    }
    ChildResult play(const std::vector<std::string>& files) {
        std::vector<std::string> args{BUSYDAY_TEST_RUNNER, "--headless", "--scenes", BUSYDAY_TEST_SCENES, "--play"};
        args.insert(args.end(), files.begin(), files.end());
        return runChild(args, dir_);
    }
    fs::path dir_;
};

TEST_F(PlaytestRunner, ExitStatusAndEveryLineItPrints) {
    struct Case {
        const char* what;
        const char* script;
        int status;
        const char* output;  // "{file}" stands for the script's path
    };
    const Case cases[] = {
        {"all checks pass", "load CoreGood\nexpect scene CoreGood\n# a comment\n\nexpect active Keeper true\n", 0,
         "2 passed, 0 failed\n"},
        {"failed checks name their line", "load CoreGood\nexpect scene CoreGood\nexpect scene Menu\n"
         "expect field Keeper:Probe.label \"someone\"\n", 1,
         "{file}:3: expected scene \"Menu\", got \"CoreGood\"\n"
         "{file}:4: expected Keeper:Probe.label = \"someone\", got \"keeper\"\n1 passed, 2 failed\n"},
        {"a path the game does not have fails the check", "load CoreGood\nexpect field Nowhere:Probe.label x\n"
         "expect field @Robot.size 1\nexpect scene CoreGood\n", 1,
         "{file}:2: expected a valid target, got no object at Nowhere\n"
         "{file}:3: expected a valid target, got @Robot: 0 active components of that type\n1 passed, 2 failed\n"},
        {"an unclosed quote", "load CoreGood\nexpect log \"never closed\n", 2, "{file}:2: unclosed quote\n0 passed, 0 failed\n"},
        {"an unknown command, checked before anything runs", "load CoreGood\nexpect scene CoreGood\njump high\n", 2,
         "{file}:3: unknown command \"jump\"\n0 passed, 0 failed\n"},
        {"an unknown check", "expect colour red\n", 2, "{file}:1: unknown command \"expect colour\"\n0 passed, 0 failed\n"},
        {"too few words", "load CoreGood\nframes\n", 2, "{file}:2: wrong number of words for \"frames\"\n0 passed, 0 failed\n"},
        {"a word of the wrong kind", "load CoreGood\nframes many\n", 2,
         "{file}:2: expected a number, got \"many\"\n0 passed, 0 failed\n"},
        {"a number outside its command's range", "load CoreGood\nexpect scene CoreGood\nframes 1e10\n", 2,
         "{file}:3: expected a whole number from 0 to 2147483647, got \"1e10\"\n0 passed, 0 failed\n"},
        {"log checks say what they found", "load CoreGood\nexpect log \"keeper created\"\nexpect no-log \"keeper update\"\n"
         "expect no-log-containing upd\nexpect log \"keeper gone\"\nexpect log-containing gone\n", 1,
         "{file}:3: expected no log line \"keeper update\", got \"keeper update\" as line 4\n"
         "{file}:4: expected no log line containing \"upd\", got \"keeper update\" as line 4\n"
         "{file}:5: expected log line \"keeper gone\", got last line \"keeper late\"\n"
         "{file}:6: expected a log line containing \"gone\", got last line \"keeper late\"\n1 passed, 4 failed\n"},
        {"a call that does not fit its operation", "load CoreGood\nexpect scene CoreGood\ncall Keeper:Probe.Say\n", 2,
         "{file}:3: Probe.Say needs an argument\n1 passed, 0 failed\n"},
        {"an internal field is read, never written", "load CheckpointZones\n"
         "expect field Level/Garage:GarageDoorController.anim \"Level/GarageDoor\"\n"
         "set Level/Garage:GarageDoorController.anim null\n", 2,
         "{file}:3: GarageDoorController.anim is internal: expect field reads it, set cannot write it\n"
         "1 passed, 0 failed\n"},
    };
    int n = 0;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = script("case" + std::to_string(++n) + ".play", c.script);
        ChildResult r = play({path});
        std::string want = c.output;
        // Goes round once per marker, twice for the case with two failed checks; 6 is the length
        // of "{file}". It ends only because the path put in does not contain the marker itself.
        for (size_t at; (at = want.find("{file}")) != std::string::npos;) want.replace(at, 6, path);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        EXPECT_EQ(r.out, want);
    }
}

TEST_F(PlaytestRunner, SeveralFilesAreFreshRunsCountedTogether) {
    // The second file would see Keeper's earlier label change if runs shared a game.
    std::string a = script("a.play", "load CoreGood\nset Keeper:Probe.label changed\nexpect field Keeper:Probe.label changed\n");
    std::string b = script("b.play", "load CoreGood\nexpect field Keeper:Probe.label keeper\nexpect scene Menu\n");
    ChildResult r = play({a, b});
    EXPECT_EQ(r.status, 1);
    // Only expect lines are counted, not load or set: one pass from the first file, one pass and
    // one failure from the second.
    EXPECT_EQ(r.out, b + ":3: expected scene \"Menu\", got \"CoreGood\"\n2 passed, 1 failed\n");

    std::string bad = script("bad.play", "frames -\"\n");
    r = play({b, bad, a});
    EXPECT_EQ(r.status, 2);  // a malformed script outranks a failed check
    // The output ends in a newline, so the search starts at the character before it and finds the
    // break ahead of the last line. The totals are one pass and one failure from b, nothing from
    // bad and one pass from a, which shows that a file after a malformed one still runs.
    EXPECT_EQ(r.out.substr(r.out.rfind('\n', r.out.size() - 2) + 1), "2 passed, 1 failed\n");
}

TEST_F(PlaytestRunner, EveryRunOptionReachesEachScript) {
    // --seed seeds each run as a script's own `seed` would, and --scene is where a run opens.
    auto logOf = [&](const std::string& file, std::vector<std::string> options) {
        std::vector<std::string> args{BUSYDAY_TEST_RUNNER, "--headless", "--scenes", BUSYDAY_TEST_SCENES, "--log"};
        args.insert(args.end(), options.begin(), options.end());
        args.insert(args.end(), {"--play", file});
        ChildResult r = runChild(args, dir_);
        // A fatal ASSERT cannot be used in a lambda that returns a value, so a wrong status is
        // recorded and the log is still returned.
        EXPECT_EQ(r.status, 0) << r.out;
        return r.err;
    };
    std::string rolls = "load CoreGood\ncall Keeper:Probe.Roll\ncall Keeper:Probe.Roll\n";
    std::string seeded = script("seeded.play", "seed 7\n" + rolls), bare = script("bare.play", rolls);
    std::string bySeven = logOf(bare, {"--seed", "7"});
    // Without this, the comparison below could succeed on two logs in which nothing was rolled.
    EXPECT_NE(bySeven.find("keeper rolled "), std::string::npos) << bySeven;
    EXPECT_EQ(bySeven, logOf(seeded, {}));
    // Equal logs for seed 7 would also come from rolls that ignore the seed; a different log for 8
    // rules that out.
    EXPECT_NE(bySeven, logOf(bare, {"--seed", "8"}));

    std::string opens = script("opens.play", "expect scene CoreGood\nexpect active Keeper true\n");
    // The script has no load line, so its checks hold only if the option opened the scene. The
    // returned log is not needed, as logOf checks the status itself.
    logOf(opens, {"--scene", "CoreGood"});
}

TEST_F(PlaytestRunner, ABadSceneAtStartExitsWithStatusTwoAndTheMessage) {
    ChildResult r = runChild({BUSYDAY_TEST_RUNNER, "--headless", "--scenes", BUSYDAY_TEST_SCENES, "--scene", "CoreMalformed",
                              "--data-dir", dir_.string()},
                             dir_);
    EXPECT_EQ(r.status, 2);
    // Said once, by the log as it refuses the scene.
    const size_t at = r.err.find("error: scene not loaded: ");
    EXPECT_NE(at, std::string::npos) << r.err;
    EXPECT_NE(r.err.find("CoreMalformed.json: line 3, column"), std::string::npos) << r.err;
    // Searches again from one past the first match, so finding nothing means the file is named
    // once. If it were not named at all this would pass too, which is why the check above comes
    // with it.
    EXPECT_EQ(r.err.find("CoreMalformed.json", r.err.find("CoreMalformed.json") + 1), std::string::npos) << r.err;
}

// A TMPDIR that names no folder does not stop the runner: each run still gets a folder of its
// own for its progress.
TEST_F(PlaytestRunner, ATemporaryFolderThatIsNotThereDoesNotStopTheRun) {
    const std::string file = script("store.play", "store set openlevel 3\nexpect store openlevel 3\n");
    ChildOptions missingTmp;
    // The name lies inside this test's own new folder, where nothing creates it, so it is sure not
    // to exist. The variable is set for the child through its options, and the script file stays
    // readable in dir_.
    missingTmp.env = {"TMPDIR=" + (dir_ / "missing").string()};
    ChildResult r = runChild({BUSYDAY_TEST_RUNNER, "--headless", "--scenes", BUSYDAY_TEST_SCENES, "--play", file}, dir_, missingTmp);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "1 passed, 0 failed\n");
}
