// The include checker as the build runs it: the include_check binary on a small fixture tree
// that breaks each layer rule once, judged by its exit status and every line it prints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

class IncludeCheck : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "busyday-includes-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ChildResult check(const std::string& root, const std::string& table = "") {
        std::vector<std::string> args{BUSYDAY_INCLUDE_CHECK, root};
        if (!table.empty()) args.insert(args.end(), {"--table", table});
        return runChild(args, dir_);
    }
    std::string writeTable(const std::string& text) {
        const fs::path file = dir_ / "layers.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    const std::string fixture_ = std::string(BUSYDAY_FIXTURES) + "/bad_include";
    fs::path dir_;
};

// The fixture's table (tests/fixtures/bad_include/layers.txt) and a file for each break: a game
// header, a kit reaching the run past the facades, the engine reaching a game folder, a room of
// app/ reaching the room above it and the playtest runner a game folder, platform/ reaching
// engine/, an unused use and a door to a file that is not there.
TEST_F(IncludeCheck, RefusesEachBreakOfTheLayerTableNamingFileLineAndChain) {
    ChildResult r = check(fixture_);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "app/playtest/Commands.cpp:3: includes \"checkpoints/Gate.h\", but app/playtest may not use checkpoints (layers.txt)\n"
              "app/session/Game.cpp:3: includes \"app/playtest/Commands.h\", but app/session may not use app/playtest (layers.txt)\n"
              "level/Bad.h:4: includes <SDL2/SDL.h>, a third-party header (level may include only the repository's headers and the "
              "standard library)\n"
              "level/Bad.h:5: includes \"imgui.h\", which is no file of the repository (a third-party header?)\n"
              "level/Bad.h:6: includes \"engine/Loop.h\", but level may not use engine (layers.txt)\n"
              "level/Bad.h:7: includes \"../app/session/Game.h\" (app/session/Game.h), but level may not use app/session (layers.txt)\n"
              "level/Bad.h:8: includes \"platform/run/Clock.h\", but level may not use platform/run (layers.txt)\n"
              "level/Bad.h:9: includes \"platform/Leaky.h\", which reaches <SDL2/SDL.h>: platform/Leaky.h -> platform/Inner.h -> "
              "<SDL2/SDL.h>\n"
              "level/Bad.h:10: includes \"checkpoints/Gate.h\", but level may not use checkpoints (layers.txt)\n"
              "actors: states that it uses checkpoints, but includes nothing from it\n"
              "engine/Loop.cpp:4: includes \"level/Fine.h\", but engine may not use level (layers.txt)\n"
              "platform/Inner.h:2: includes <SDL2/SDL.h>, a third-party header (platform may include only the repository's headers and "
              "the standard library)\n"
              "platform/Inner.h:3: includes \"../engine/Loop.h\" (engine/Loop.h), but platform may not use engine (layers.txt)\n"
              "platform/kits/Fader.cpp:3: includes \"platform/run/Clock.h\", but platform/kits may not use platform/run (layers.txt)\n"
              "door platform/core platform/run: platform/core/Missing.cpp is no file\n");
    EXPECT_EQ(r.out, "include check: 18 files, 15 problems\n");
}

TEST_F(IncludeCheck, RefusesATableWhoseUsesRunInACircleOrNameNoLayer) {
    ChildResult r = check(fixture_, fixture_ + "/circle-layers.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("layers: platform uses engine, which is no layer\n"
                          "layers: the uses run in a circle: level -> actors -> level\n",
                          0),
              0u)
        << r.err;
}

TEST_F(IncludeCheck, PassesACleanTreeAndRefusesATreeOrTableItCannotCheck) {
    struct Case {
        const char* what;
        std::string root;
        std::string table;  // a file, or the text of one to write
        int status;
        const char* printed;  // on stdout for a check that ran, else on stderr
    } cases[] = {
        {"the clean part of the tree", fixture_, fixture_ + "/clean-layers.txt", 0, "include check: 5 files, 0 problems\n"},
        {"no such root", fixture_ + "/nowhere", "", 2, "include_check: no such folder: "},
        {"a root without a table", fixture_ + "/engine", "", 2, "include_check: cannot read "},
        {"a table of no files", fixture_, "tools -\n", 2, "include_check: no files of any layer under "},
        {"a layer without its library", fixture_, "level\n", 2, "include_check: "},
        {"a flag it does not know", fixture_, "level - +open\n", 2, "include_check: "},
        {"a layer twice", fixture_, "level -\nlevel -\n", 2, "include_check: "},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string table = c.table.empty() || c.table.find('\n') == std::string::npos ? c.table : writeTable(c.table);
        ChildResult r = check(c.root, table);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ((c.status == 2 ? r.err : r.out).rfind(c.printed, 0), 0u) << r.out << r.err;
    }
}
