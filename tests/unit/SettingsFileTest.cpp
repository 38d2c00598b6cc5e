// The player's settings file beside the progress: what a run changes the next run reads; a
// file that cannot be read as settings gives one error line and the defaults (and is replaced
// at the next change); a missing key keeps its default.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "app/session/Game.h"
#include "engine/services/SettingsFile.h"
#include "platform/run/Run.h"

namespace fs = std::filesystem;

namespace {
// Each test works in a folder named by process id, so test processes running at once do not share
// files. Tests in one process use the same path in turn, and its removal after each keeps one
// test's settings.json from reaching the next. Error lines gather in errors until a test clears
// them.
struct SettingsFixture : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("busyday-settings-" + std::to_string(::getpid()));
    std::vector<std::string> errors;
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before a following read.
    void write(const std::string& text) { std::ofstream(dir / "settings.json") << text; }
    // Builds a new SettingsFile on each call, so the values come from the disk and not from an
    // earlier object's memory.
    PlayerSettings read() {
        SettingsFile f(dir.string(), [this](const std::string& e) { errors.push_back(e); });
        return f.settings();
    }
};
}  // namespace

TEST_F(SettingsFixture, SettingsSurviveARestartOfTheGameAndTheProgressKeepsItsOwnStore) {
    GameOptions o;
    o.dataDir = dir.string();
    {
        // The block destroys the first game before the second is built, which leaves the folder as
        // the only way for the values to pass between them.
        Game first(o);
        Run::Scope s(first.run());
        PlayerSettings p = Preferences::Get();
        EXPECT_EQ(p, PlayerSettings{}) << "defaults on a first run";
        p.musicVolume = 0.3f;
        p.fullscreen = true;
        Preferences::Set(p);
    }
    Game second(o);
    Run::Scope s(second.run());
    EXPECT_FLOAT_EQ(Preferences::Get().musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(Preferences::Get().soundVolume, 1.0f);
    EXPECT_TRUE(Preferences::Get().fullscreen);
    EXPECT_TRUE(fs::exists(dir / "settings.json"));
    EXPECT_FALSE(fs::exists(dir / "settings.json.new"));
}

TEST_F(SettingsFixture, AFileThatIsNotSettingsGivesOneErrorLineAndTheDefaults) {
    // Cut-off text, an array for the object, a wrong type, a volume out of range, a number for a
    // boolean, and raw bytes. The last gives its length, 9, because a string built from the bare
    // literal would end at the leading zero byte.
    const std::vector<std::string> corrupt = {"{\"musicVolume\": 0.5,", "[1, 2]", "{\"musicVolume\": \"loud\"}", "{\"soundVolume\": 3}",
                                              "{\"fullscreen\": 1}", std::string("\0\x01garbage", 9)};
    for (const std::string& text : corrupt) {
        errors.clear();
        write(text);
        EXPECT_EQ(read(), PlayerSettings{}) << text;
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find("settings.json cannot be read ("), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("the default settings are used"), std::string::npos) << errors[0];
    }
}

// A settings file that is no file at all is refused without waiting on it.
TEST_F(SettingsFixture, AFifoOrAFolderInThePlaceOfTheFileGivesOneErrorLineAndTheDefaults) {
    // A plain open of a FIFO for reading blocks until a writer comes, so a reader that waited
    // would hang the first round.
    for (bool fifo : {true, false}) {
        errors.clear();
        fs::remove_all(dir / "settings.json");
        if (fifo) ASSERT_EQ(::mkfifo((dir / "settings.json").c_str(), 0600), 0);
        else fs::create_directory(dir / "settings.json");
        EXPECT_EQ(read(), PlayerSettings{});
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("settings.json cannot be read ("), std::string::npos) << errors[0];
    }
}

TEST_F(SettingsFixture, AMissingKeyKeepsItsDefaultAndAChangeReplacesACorruptFile) {
    write("{\"soundVolume\": 0.2}");
    PlayerSettings s = read();
    EXPECT_FLOAT_EQ(s.soundVolume, 0.2f);
    EXPECT_FLOAT_EQ(s.musicVolume, PlayerSettings{}.musicVolume);
    EXPECT_TRUE(errors.empty());
    write("not json");
    {
        SettingsFile f(dir.string(), [this](const std::string& e) { errors.push_back(e); });
        PlayerSettings changed;
        changed.soundVolume = 0.5f;
        f.change(changed);
    }
    // Drops the error line that "not json" caused, so the last check counts only the reread of the
    // replaced file.
    errors.clear();
    EXPECT_FLOAT_EQ(read().soundVolume, 0.5f);
    EXPECT_TRUE(errors.empty());
}

TEST(SettingsFile, WithoutADataFolderTheSettingsLiveInMemory) {
    SettingsFile f("", [](const std::string&) { FAIL() << "no error expected"; });
    PlayerSettings s;
    s.musicVolume = 0;
    f.change(s);
    EXPECT_EQ(f.settings(), s);
    EXPECT_TRUE(f.path().empty());
}

// A change the disk refuses (here its temporary file leads to /dev/full) keeps the old file,
// says so once and leaves nothing of the failed write behind.
TEST_F(SettingsFixture, AChangeTheDiskRefusesKeepsTheOldFileAndLeavesNothingBehind) {
    write("{\"soundVolume\": 0.2}");
    // On Linux /dev/full can be opened but fails each write with "no space left", so the write
    // through this link fails without filling a disk.
    fs::create_symlink("/dev/full", dir / "settings.json.new");
    SettingsFile f(dir.string(), [this](const std::string& e) { errors.push_back(e); });
    PlayerSettings changed;
    changed.soundVolume = 0.5f;
    f.change(changed);
    EXPECT_FLOAT_EQ(f.settings().soundVolume, 0.5f) << "the change holds for the run";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings.json could not be written (No space left on device)"), std::string::npos) << errors[0];
    // symlink_status looks at the link itself, where a plain exists would follow it to /dev/full.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "settings.json.new")));
    errors.clear();
    // A new object reads the old 0.2 from disk, while f still holds 0.5 in memory.
    EXPECT_FLOAT_EQ(read().soundVolume, 0.2f);
}
