// Headless runs replay exactly: the same seed and script give the same log, byte for byte, in
// two separate processes; another seed gives another log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

TEST(Replay, SameSeedAndScriptGiveTheSameLogByteForByte) {
    // mkdtemp writes the name it picks over the six X's in place, so it needs a writable,
    // null-terminated buffer, which data() gives.
    std::string tmpl = (fs::temp_directory_path() / "busyday-replay-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    fs::path dir = tmpl;
    const std::string script = std::string(BUSYDAY_PLAYTESTS) + "/core-replay.play";
    auto run = [&](const std::string& file) {
        return runChild({BUSYDAY_TEST_RUNNER, "--headless", "--scenes", BUSYDAY_TEST_SCENES, "--play", file, "--log"}, dir);
    };

    ChildResult first = run(script), second = run(script);
    EXPECT_EQ(first.status, 0) << first.out;
    // Two empty logs would also be equal, so these lines first prove that the script rolled dice
    // and reached clock step 4.
    EXPECT_NE(first.err.find("dice rolled "), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("clock step 4\n"), std::string::npos) << first.err;
    EXPECT_EQ(first.err, second.err);

    std::ifstream in(script);
    std::stringstream text;
    text << in.rdbuf();
    std::string reseeded = text.str();
    size_t at = reseeded.find("seed 7\n");
    // Without a seed line there is nothing to change, and replace would throw on npos.
    ASSERT_NE(at, std::string::npos);
    reseeded.replace(at, 7, "seed 8\n");
    // The stream is a temporary that closes at the end of this statement, so the whole script is
    // written before the child opens it.
    std::ofstream(dir / "reseeded.play") << reseeded;
    ChildResult other = run((dir / "reseeded.play").string());
    EXPECT_EQ(other.status, 0) << other.out;
    EXPECT_NE(other.err, first.err);

    std::error_code ec;
    fs::remove_all(dir, ec);
}
