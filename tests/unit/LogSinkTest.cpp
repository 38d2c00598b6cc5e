// A window run's log: every line to busyday.log, written afresh by each run; the terminal gets
// the warnings and errors only (or everything with --log); what a library prints on stderr
// while the audio opens reaches neither.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/session/LogSink.h"

namespace {
std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LogFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("busyday-log-" + std::to_string(::getpid()));
    std::filesystem::path file = dir / "data" / "busyday.log";
    void TearDown() override { std::filesystem::remove_all(dir); }
};
}  // namespace

TEST_F(LogFixture, TheFileGetsEveryLineAndTheTerminalOnlyWhatWentWrong) {
    {
        LogSink old(file.string(), LogSink::Terminal::Nothing);
        old.write("from the last run");
    }
    testing::internal::CaptureStderr();
    {
        LogSink sink(file.string(), LogSink::Terminal::Problems);
        ASSERT_TRUE(sink.fileOpen()) << "the data folder is made when missing";
        sink.write("Level1");
        sink.write("warning: slow frame");
        {
            SilencedStderr quiet;
            std::fprintf(stderr, "ALSA lib pcm.c: Unknown PCM default\n");
        }
        sink.write("error: no stick");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "warning: slow frame\nerror: no stick\n");
    EXPECT_EQ(contents(file), "Level1\nwarning: slow frame\nerror: no stick\n") << "the last run's lines are gone";
}

TEST_F(LogFixture, WithTheLogOptionTheTerminalGetsEverything) {
    testing::internal::CaptureStderr();
    {
        LogSink sink("", LogSink::Terminal::Everything);
        sink.write("Level1");
        sink.write("error: no stick");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Level1\nerror: no stick\n");
}

// A line of every frame floods the file: a line that comes again on the lines after it is
// written once, then how many more times it came, when another line comes or the run ends.
// A line twice is just written twice; the terminal gets every line as it came.
TEST_F(LogFixture, TheFileWritesALineRepeatedFrameAfterFrameOnceWithItsCount) {
    testing::internal::CaptureStderr();
    {
        LogSink sink(file.string(), LogSink::Terminal::Everything);
        for (const char* line : {"enter", "stay", "stay", "stay", "stay", "exit", "exit", "stay", "stay", "stay"}) sink.write(line);
    }
    EXPECT_EQ(contents(file), "enter\nstay\n(the line above 3 more times)\nexit\nexit\nstay\n(the line above 2 more times)\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "enter\nstay\nstay\nstay\nstay\nexit\nexit\nstay\nstay\nstay\n");
}
