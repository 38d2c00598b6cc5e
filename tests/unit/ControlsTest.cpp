// The player's remapped controls: the game's keys clash nowhere; a remap is kept in the settings
// file's own section and read back by the next run (a file from before has the game's keys, a
// section that cannot be read costs only the controls); a clash written by hand is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/services/BindingsJson.h"
#include "engine/services/SettingsFile.h"

namespace fs = std::filesystem;

// The default Bindings are checked for clashes, then remaps are taken through SettingsFile and the
// settings.json it keeps. The first test works in memory; the others use a fixture with a folder
// of its own, open the file, change it and open it again as a later run would. Bindings and player
// settings share that one file, so the tests also watch that neither costs the other.
TEST(Controls, TheGameKeysAndPadButtonsClashNowhere) {
    const Bindings& b = Bindings::defaults();
    for (int i = 0; i < static_cast<int>(Action::Count); ++i) {
        const Action a = static_cast<Action>(i);
        for (Key k : b.of(a).keys) EXPECT_EQ(b.clashOf(a, k), std::nullopt) << actionName(a) << " " << keyName(k);
        for (PadButton p : b.of(a).buttons) EXPECT_EQ(b.clashOf(a, p), std::nullopt) << actionName(a) << " " << padButtonName(p);
    }
    // A clash depends on when the actions are in use, not on the key alone. F belongs to
    // EnterExit, which applies on foot like Use, so it is reported; Q below serves an action that
    // never meets Accelerate.
    EXPECT_EQ(b.clashOf(Action::Use, Key::F), Action::EnterExit) << "both are pressed on foot";
    EXPECT_EQ(b.clashOf(Action::Back, PadButton::South), Action::Confirm);
    EXPECT_EQ(b.clashOf(Action::Accelerate, Key::Q), std::nullopt) << "Q turns the camera on foot, not in the car";
}

namespace {
// The process id in the folder's name keeps test processes running side by side apart. Error
// callbacks land in errors, which belongs to the fixture and so outlives the files the test bodies
// open.
struct ControlsFile : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("busyday-controls-" + std::to_string(::getpid()));
    std::vector<std::string> errors;
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(dir / "settings.json") << text; }
    std::string text() {
        std::ifstream in(dir / "settings.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<SettingsFile> open() {
        return std::make_unique<SettingsFile>(dir.string(), [this](const std::string& e) { errors.push_back(e); });
    }
};
}  // namespace

TEST_F(ControlsFile, ARemapIsKeptInItsOwnSectionAndReadByTheNextRun) {
    {
        auto f = open();
        EXPECT_EQ(f->bindings(), Bindings::defaults());
        Bindings b = f->bindings();
        // The three lists are keys, buttons and axes. The axes are left empty and do not appear in
        // the saved section; they read back equal to the defaults.
        b.bind(Action::Pause, {{Key::K}, {PadButton::LeftShoulder}, {}});
        f->change(b);
        EXPECT_EQ(f->runBindings()->of(Action::Pause).keys, std::vector<Key>{Key::K}) << "the run reads it at once";
        // Saving the settings after the bindings shows that the second write keeps the section the
        // first one made.
        PlayerSettings s = f->settings();
        s.musicVolume = 0.5f;
        f->change(s);
    }
    const nlohmann::json j = nlohmann::json::parse(text());
    EXPECT_EQ(j.at("bindings"), nlohmann::json::parse(R"({"Pause": {"keys": ["k"], "buttons": ["left-shoulder"]}})")) << "only what differs";
    EXPECT_EQ(j.at("musicVolume"), 0.5) << "the settings beside it";
    // A fresh SettingsFile knows only what is on disk, so what it returns must have come through
    // the file.
    auto again = open();
    EXPECT_EQ(again->bindings().of(Action::Pause).keys, std::vector<Key>{Key::K});
    EXPECT_EQ(again->bindings().of(Action::Pause).buttons, std::vector<PadButton>{PadButton::LeftShoulder});
    EXPECT_EQ(again->bindings().of(Action::Pause).axes, Bindings::defaults().of(Action::Pause).axes);
    EXPECT_EQ(again->settings().musicVolume, 0.5f);
    // Going back to the defaults removes the section altogether, since only differences are
    // stored.
    again->change(Bindings::defaults());
    EXPECT_FALSE(nlohmann::json::parse(text()).contains("bindings")) << "the reset leaves nothing to keep";
    EXPECT_TRUE(errors.empty());
}

TEST_F(ControlsFile, AFileFromBeforeHasTheGameKeysAndABrokenSectionCostsOnlyTheControls) {
    write(R"({"musicVolume": 0.2, "soundVolume": 1, "fullscreen": false})");
    EXPECT_EQ(open()->bindings(), Bindings::defaults());
    EXPECT_TRUE(errors.empty());
    // Each section has one mistake: an unknown action, an unknown key name, a wrong type, a clash
    // with a default key, or a section that is no object. In the clash case only Use is written;
    // the F it collides with comes from EnterExit's default.
    const struct {
        const char* section;
        const char* why;
    } cases[] = {
        {R"({"Jump": {"keys": ["j"]}})", "no action named \"Jump\""},
        {R"({"Use": {"keys": ["ctrl"]}})", "Use.keys: no such name \"ctrl\""},
        {R"({"Use": {"buttons": "south"}})", "Use.buttons is not a list"},
        {R"({"Use": {"keys": ["f"]}})", "f is bound to both EnterExit and Use"},
        {R"([1])", "bindings is not an object"},
    };
    for (auto& c : cases) {
        // Cleared per case, because exactly one error is expected from each file.
        errors.clear();
        write(std::string(R"({"musicVolume": 0.2, "bindings": )") + c.section + "}");
        auto f = open();
        // One bad entry brings back the defaults for the whole section.
        EXPECT_EQ(f->bindings(), Bindings::defaults()) << c.section;
        EXPECT_EQ(f->settings().musicVolume, 0.2f) << "the settings are read all the same";
        ASSERT_EQ(errors.size(), 1u) << c.section;
        EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    }
}
