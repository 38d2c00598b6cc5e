// The include checker as the build runs it: the include_check binary on a small fixture tree
// that breaks each layer rule once, judged by its exit status and every line it prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

// Each test gets a temporary directory of its own, made in SetUp and deleted in TearDown. check()
// builds the command line, runs the program through runChild and hands back its exit status and
// both output streams.
class IncludeCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable string of our own; dir_
        // is set only afterwards, from the finished name.
        std::string tmpl = (fs::temp_directory_path() / "busyday-includes-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // The error_code overload keeps a failed deletion from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ChildResult check(const std::string& root, const std::vector<std::string>& folders) {
        std::vector<std::string> args{BUSYDAY_INCLUDE_CHECK, root};
        // Each folder becomes two arguments: "level=actors" is passed as --folder followed by
        // level=actors.
        for (auto& f : folders) args.insert(args.end(), {"--folder", f});
        return runChild(args, dir_);
    }
    const std::string fixture_ = std::string(BUSYDAY_FIXTURES) + "/bad_include";
    fs::path dir_;
};

TEST_F(IncludeCheck, RefusesEachBadIncludeNamingFileLineAndChain) {
    ChildResult r = check(fixture_, {"level=actors", "checkpoints=", "actors=frontend", "minigames="});
    const std::string outOfBounds =
        ", out of bounds: game code includes only platform/ (not platform/run/), the game folders and the "
        "standard library\n";
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "level/Bad.h:4: includes <SDL2/SDL.h>, a third-party header (game code uses the standard library only)\n"
              "level/Bad.h:5: includes \"imgui.h\", which is no file of the repository (a third-party header?)\n"
              "level/Bad.h:6: includes \"engine/Loop.h\"" + outOfBounds +
              "level/Bad.h:7: includes \"../app/Main.h\" (app/Main.h)" + outOfBounds +
              "level/Bad.h:8: includes \"platform/run/Clock.h\"" + outOfBounds +
              "level/Bad.h:9: includes \"platform/Leaky.h\", which reaches <SDL2/SDL.h>: "
              "platform/Leaky.h -> platform/Inner.h -> <SDL2/SDL.h>\n"
              "level/Bad.h:9: includes \"platform/Leaky.h\", which reaches engine/Loop.h: "
              "platform/Leaky.h -> platform/Inner.h -> engine/Loop.h\n"
              "level/Bad.h:10: includes \"checkpoints/Gate.h\", but level does not state that it uses checkpoints "
              "(busyday_game in CMakeLists.txt)\n"
              "actors: states that it uses frontend, but includes nothing from it\n");
    // The total adds eight problems in level/Bad.h to the one unused statement of actors. The
    // summary goes to stdout, apart from the problems on stderr.
    EXPECT_EQ(r.out, "include check: 4 game files, 9 problems\n");
}

TEST_F(IncludeCheck, PassesCleanFoldersAndRefusesATreeItCannotCheck) {
    // Status 0 means the check ran and found nothing, and 2 that it could not run; status 1, for
    // problems found, belongs to the test above.
    struct Case {
        const char* what;
        std::string root;
        std::vector<std::string> folders;
        int status;
        const char* printed;  // on stdout for a check that ran, else on stderr
    } cases[] = {
        {"only the clean folders", fixture_, {"actors=", "checkpoints="}, 0, "include check: 2 game files, 0 problems\n"},
        {"no such root", fixture_ + "/nowhere", {"level="}, 2, "include_check: no such folder: "},
        {"a root without game files", fixture_ + "/engine", {"level="}, 2, "include_check: no game files under "},
        {"no game folder named", fixture_, {}, 2, "include_check: no game folders named\n"},
        {"a folder without its uses", fixture_, {"level"}, 2, "include_check: --folder wants NAME=USED,..., got level\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChildResult r = check(c.root, c.folders);
        EXPECT_EQ(r.status, c.status) << r.err;
        // rfind with position 0 can match only at the start, so this is a prefix test. It lets a
        // row such as "no such folder: " leave out the path printed after it.
        EXPECT_EQ((c.status == 2 ? r.err : r.out).rfind(c.printed, 0), 0u) << r.out << r.err;
    }
}
