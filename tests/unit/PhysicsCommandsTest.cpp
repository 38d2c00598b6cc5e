// The playtest commands `enter` and `leave` when they cannot do what they say: each failure
// names what stood in the way, as the test runner prints it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

// Each case writes its script to a file in a fresh temporary directory, runs the real test runner
// on it as a child process, and compares exit status and whole standard output. The loop uses
// EXPECT, so one mismatch neither skips the later cases nor the clean-up.
TEST(PhysicsCommands, FailuresSayWhatStoodInTheWay) {
    std::string tmpl = (fs::temp_directory_path() / "busyday-physics-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `dir` may be taken from `tmpl` only after this call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    fs::path dir = tmpl;
    struct Case {
        const char* what;
        const char* script;
        const char* output;  // "{file}" stands for the script's path
    };
    const Case cases[] = {
        {"nothing moves either of them", "load PhysicsYard\nenter Statue Door\n",
         "{file}:2: expected Statue to enter Door, got no entry after 120 frames: neither the object nor the volume has "
         "a kinematic or dynamic Rigidbody, so they never meet\n0 passed, 1 failed\n"},
        {"entering twice", "load PhysicsYard\nenter Walker Door\nenter Walker Door\n",
         "{file}:3: expected Walker to enter Door, got it was already inside\n1 passed, 1 failed\n"},
        {"leaving without entering", "load PhysicsYard\nleave Walker\n",
         "{file}:2: expected Walker to leave the volume it entered, got no earlier enter of Walker\n0 passed, 1 failed\n"},
        {"leaving after being moved out", "load PhysicsYard\nenter Walker Door\nplace Walker 5 0 0\nframes 2\nleave Walker\n",
         "{file}:5: expected Walker to leave Door, got it was no longer inside\n1 passed, 1 failed\n"},
        {"a volume that is not a trigger", "load PhysicsYard\nenter Walker Statue\n",
         "{file}:2: expected a valid target, got Statue has no trigger collider\n0 passed, 1 failed\n"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = (dir / ("case" + std::to_string(++n) + ".play")).string();
        // The temporary stream closes at the end of this statement, so the script is fully written
        // before the child reads it.
        std::ofstream(path) << c.script;
        ChildResult r = runChild({BUSYDAY_TEST_RUNNER, "--headless", "--scenes", BUSYDAY_TEST_SCENES, "--play", path}, dir);
        std::string want = c.output;
        // 6 is the length of "{file}"; the search restarts from the front, so it ends only because
        // the path does not contain that text.
        for (size_t at; (at = want.find("{file}")) != std::string::npos;) want.replace(at, 6, path);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, want);
    }
    // With an error code, remove_all reports a failed deletion there instead of throwing, so
    // leftovers cannot fail the test.
    std::error_code ec;
    fs::remove_all(dir, ec);
}
