// Input from outside that asks too much of the game, made afresh in a scratch folder: every run
// ends by itself under a memory cap, with its exit status and one clear message; never a
// signal, a hang, a sanitizer report or gigabytes of memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

#include "app/session/RecordingFormat.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SceneText.h"
#include "tests/window/XvfbDisplay.h"

namespace fs = std::filesystem;

namespace {
// A normal headless run takes tens of MB; the largest input here (a million objects) about
// 550 MB, 1 GB under AddressSanitizer.
constexpr size_t kMemoryMb = 2048;
// A million objects take half a minute under AddressSanitizer.
#ifdef BUSYDAY_ASAN
constexpr int kSeconds = 180;
#else
// The limit for one child process. The window tests below use it too, though they lift the memory
// cap.
constexpr int kSeconds = 60;
#endif
constexpr int kCliRefused = 105;  // CLI11's status for an option out of its range

// A folder of its own for each test, made when the object is and removed with everything in it at
// the end. The cases write their inputs here, the child runs in it, and the saved data goes to its
// data subfolder, so runs share nothing.
class Scratch {
public:
    Scratch() {
        // mkdtemp writes the final name over the X's in place, so the template has to be a string
        // that can be changed, handed over by data().
        std::string tmpl = (fs::temp_directory_path() / "busyday-hostile-XXXXXX").string();
        dir_ = mkdtemp(tmpl.data());
        fs::create_directories(dir_ / "scenes" / "templates");
    }
    ~Scratch() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do. It removes symbolic links themselves and does not follow them, so the cases
        // linked to /dev/zero and /dev/full leave the devices alone.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& dir() const { return dir_; }
    std::string scenes() const { return (dir_ / "scenes").string(); }
    // The name may lead into a subfolder, which has to exist already, as scenes and
    // scenes/templates do. The path returned is the full one, ready for a command line.
    std::string write(const std::string& name, const std::string& text) const {
        const fs::path p = dir_ / name;
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before a child opens it or sparse() resizes it. Binary keeps the bytes as
        // given.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // A file of `bytes` that takes no room on disk.
    std::string sparse(const std::string& name, size_t bytes) const {
        // resize_file needs a file that exists, so an empty one comes first. Growing it leaves a
        // hole that reads as zeros: 65u << 20 makes a file of 68,157,440 bytes at no cost.
        const std::string p = write(name, "");
        fs::resize_file(p, bytes);
        return p;
    }
    // busyday's options for one scene of the scratch folder.
    std::vector<std::string> scene(const std::string& name) const {
        // The order counts: BadPlayScene changes the number of frames by its place, args[6], so an
        // option put in before it would shift that.
        return {"--headless", "--scenes", scenes(), "--scene", name, "--frames", "1", "--data-dir", (dir_ / "data").string()};
    }
    // The scenes are the test scenes of the source tree, not the scratch folder's; only the
    // playtest and the saved data are the case's own.
    std::vector<std::string> play(const std::string& file) const {
        return {"--headless", "--scenes", BUSYDAY_TEST_SCENES, "--play", file, "--data-dir", (dir_ / "data").string()};
    }

private:
    fs::path dir_;
};

// One row of the table: how to make the input and what the run must do with it. A row holds only
// the recipe; make() is called inside the test with that test's Scratch, so listing the tests
// writes no files.
struct Case {
    const char* name;  // of the test
    const char* what;
    // Writes the input and gives the command line after the program.
    std::function<std::vector<std::string>(const Scratch&)> make;
    // The exit status expected. In this table input that is refused gives 2, a recording that
    // cannot be written 1, and trouble the game plays on after 0.
    int status;
    std::string message;     // said exactly once
    std::string file = "";   // named on the message's line
    std::string then = "";   // said after it
    bool runner = false;     // test_busyday, for playtests against the test scenes
};

// How the test list shows a case.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

// Templates T0 to T(levels), each holding the next one twice, and a single object made of T0. The
// text grows by one entry a level while the objects double: 25 levels are about two kilobytes, yet
// stand for 2^25 = 33,554,432 leaves and 67,108,863 objects in all.
std::string fanOut(int levels) {
    std::string t;
    for (int i = 0; i < levels; ++i)
        t += "\"T" + std::to_string(i) + R"(": {"name": "N", "children": [{"template": "T)" + std::to_string(i + 1) +
             R"("}, {"template": "T)" + std::to_string(i + 1) + R"("}]}, )";
    // The leaf template ends the chain, and it also follows the comma that the loop leaves after
    // each entry, so the JSON is well formed for any number of levels.
    return R"({"templates": {)" + t + "\"T" + std::to_string(levels) + R"(": {"name": "Leaf"}}, "objects": [{"template": "T0"}]})";
}

// Objects side by side with no nesting, so that only their number can be refused. The comma goes
// before each but the first: flat(2) gives {"objects": [{"name": "o"}, {"name": "o"}]}.
std::string flat(size_t objects) {
    std::string s = R"({"objects": [)";
    for (size_t i = 0; i < objects; ++i) s += i ? R"(, {"name": "o"})" : R"({"name": "o"})";
    return s + "]}";
}

// The whole line around the offset, without its line break. In "ab\ncd\nef" with at = 3, from is 2
// and to is 5, so two characters from 3 on: "cd".
std::string lineWith(const std::string& text, size_t at) {
    const size_t from = text.rfind('\n', at);
    const size_t to = text.find('\n', at);
    // On the first line from is npos, the largest size_t, and to - from - 1 wraps round to exactly
    // to, the length of that line. On a last line with no break the rest of the text is taken.
    return text.substr(from == std::string::npos ? 0 : from + 1, to == std::string::npos ? std::string::npos : to - from - 1);
}

// A recording as the game writes one: each line closed by the CRC-32 of the file so far.
class RecordingText {
public:
    explicit RecordingText(const std::string& path) : out_(path, std::ios::binary) {
        // The opening lines go through line() like the rest, because the checksum runs from the
        // very first line.
        for (const char* l : {"busyday-recording 1", "version 0.1.0", "seed 1", "scene Menu"}) line(l);
    }
    // Adds one line and its mark. A damaged line gets a wrong mark only on paper: the lowest bit
    // is flipped in what is printed, while crc_ stays right, so the lines after it still check. A
    // sum of 0000000a would be written as #0000000b.
    void line(const std::string& body, bool damaged = false) {
        crc_ = recording::crcAfterLine(crc_, body);
        // The mark takes 12 bytes: a space, the #, eight hex digits, the line break and the
        // closing zero.
        char mark[16];
        std::snprintf(mark, sizeof mark, " #%08x\n", damaged ? crc_ ^ 1 : crc_);
        out_ << body << mark;
    }

private:
    std::ofstream out_;
    // Carried from line to line, so the lines have to be written in their final order.
    uint32_t crc_ = 0;
};

// 8,000 frames of 21,000 inputs each (a line just under the longest a recording takes, the
// file just under the largest), every checksum right but the last frame's.
std::string hugeRecording(const Scratch& s) {
    const std::string file = (s.dir() / "huge.rec").string();
    RecordingText r(file);
    r.line("frames");
    std::string inputs;
    // Three bytes an input, so 63,000 bytes a line; the 8,000 frames below come to about 504 MB,
    // really written to disk. The text is built once and used for each frame.
    for (int i = 0; i < 21000; ++i) inputs += " fl";
    // Damage in the last frame alone makes the reader check all the others first, so the case
    // covers memory and time over the whole file as well as the refusal.
    for (int n = 1; n <= 8000; ++n) r.line(std::to_string(n) + " 0.016666668" + inputs, n == 8000);
    r.line("end 8000");
    return file;
}

// A start of two million saved keys, then no frames.
std::string longStartRecording(const Scratch& s) {
    const std::string file = (s.dir() / "long.rec").string();
    RecordingText r(file);
    // Each key is new and each checksum right, so the number of lines is the only thing left to
    // refuse; the message expected names a limit of 1000.
    for (int n = 0; n < 2'000'000; ++n) r.line("store 1 k" + std::to_string(n));
    r.line("frames");
    r.line("end 0");
    return file;
}

// Goes on one character after each find, so matches that overlap count too: "aa" is in "aaa"
// twice. The tests use it to tell a message said once from one repeated.
size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

const std::vector<Case>& cases() {
    // Built at the first call and kept to the end of the program, so the table does not depend on
    // the order in which globals of different files are initialised.
    static const std::vector<Case> all = {
        {"TemplateFanOut", "templates that each hold two instances of the next, 25 deep",
         [](const Scratch& s) { s.write("scenes/Fan.json", fanOut(25)); return s.scene("Fan"); }, 2,
         "templates expand to more than 128 MB of data", "Fan.json"},
        {"MillionObjects", "a million and one objects in one file",
         [](const Scratch& s) { s.write("scenes/Flat.json", flat(1'000'001)); return s.scene("Flat"); }, 2,
         "more than 1000000 objects, templates expanded", "Flat.json"},
        {"DeepChildren", "children nested 20,000 deep",
         [](const Scratch& s) { s.write("scenes/Deep.json", R"({"objects": [)" + nestedObjects(20000, "") + "]}"); return s.scene("Deep"); },
         2, "nested deeper than 512 levels", "Deep.json"},
        {"DeepTemplateTree", "objects nested past the depth limit through a template",
         [](const Scratch& s) {
             // Neither file passes the limit of 256 alone. The 250 levels of the template hung
             // under the 20 of the scene make about 270, so the depth has to be counted after the
             // templates are expanded.
             s.write("scenes/templates/Tall.json", nestedObjects(250, R"({"name": "Top"})"));
             s.write("scenes/Tree.json", R"({"objects": [)" + nestedObjects(20, R"({"template": "Tall"})") + "]}");
             return s.scene("Tree");
         },
         2, "objects nest deeper than 256 levels", "Tree.json"},
        {"DeepArrays", "a field holding arrays nested 50,000 deep",
         [](const Scratch& s) {
             // The brackets are balanced, so depth is the only fault in the syntax. The message
             // expected is about nesting and not about the position, so the text has to be refused
             // before the field is looked at.
             s.write("scenes/Arrays.json", R"({"objects": [{"name": "A", "position": )" + std::string(50000, '[') +
                                               std::string(50000, ']') + "}]}");
             return s.scene("Arrays");
         },
         2, "nested deeper than 512 levels", "Arrays.json"},
        {"DeepPlaytestValue", "a playtest value nested 50,000 deep",
         [](const Scratch& s) { return s.play(s.write("deep.play", "set A:Probe.label " + std::string(50000, '[') + "\n")); }, 2,
         "nested deeper than 512 levels", "deep.play:1:", "", true},
        {"PlaytestFrames", "frames 1e10", [](const Scratch& s) { return s.play(s.write("frames.play", "frames 1e10\n")); }, 2,
         "frames.play:1: expected a whole number from 0 to 2147483647, got \"1e10\"", "", "", true},
        {"PlaytestWait", "wait 1e300", [](const Scratch& s) { return s.play(s.write("wait.play", "load CoreGood\nwait 1e300\n")); }, 2,
         "is more than 2147483647 frames", "wait.play:2:", "", true},
        {"PlaytestSeed", "seed -1", [](const Scratch& s) { return s.play(s.write("seed.play", "seed -1\n")); }, 2,
         "seed.play:1: expected a whole number from 0 to 4294967295, got \"-1\"", "", "", true},
        {"PlaytestFrameTime", "dt nan", [](const Scratch& s) { return s.play(s.write("dt.play", "dt nan\n")); }, 2,
         "dt.play:1: expected a number, got \"nan\"", "", "", true},
        {"WindowClick", "a window script's click 1e30 -1e30",
         [](const Scratch& s) { return std::vector<std::string>{"--script", s.write("click.script", "click 1e30 -1e30\n")}; }, 2,
         "click.script:1: expected a number from 0 to 1920, got \"1e30\""},
        {"OptionFrames", "--frames 1e10", [](const Scratch&) { return std::vector<std::string>{"--headless", "--frames", "1e10"}; }, kCliRefused,
         "--frames: Value 1e10 not in range 0 to 2147483647"},
        {"OptionAds", "--ads-available 99999999999",
         [](const Scratch&) { return std::vector<std::string>{"--headless", "--ads-available", "99999999999"}; }, kCliRefused,
         "--ads-available: Value 99999999999 not in range 0 to 4"},
        {"OptionWidth", "--width 16384", [](const Scratch&) { return std::vector<std::string>{"--width", "16384"}; }, kCliRefused,
         "--width: Value 16384 not in range 160 to 8192"},
        {"SceneFifo", "a FIFO named Menu.json",
         [](const Scratch& s) { mkfifo((s.dir() / "scenes/Menu.json").c_str(), 0644); return s.scene("Menu"); }, 2,
         "Menu.json: is not a regular file (a FIFO)"},
        {"SceneDevZero", "Menu.json linked to /dev/zero",
         [](const Scratch& s) { fs::create_symlink("/dev/zero", s.dir() / "scenes/Menu.json"); return s.scene("Menu"); }, 2,
         "Menu.json: is not a regular file (a character device)"},
        {"SceneDirectory", "a directory named Menu.json",
         [](const Scratch& s) { fs::create_directory(s.dir() / "scenes/Menu.json"); return s.scene("Menu"); }, 2,
         "Menu.json: is a directory"},
        {"SceneTooLarge", "a scene file of 65 MB", [](const Scratch& s) { s.sparse("scenes/Big.json", 65u << 20); return s.scene("Big"); }, 2,
         "Big.json: is larger than 64 MB"},
        {"PlaytestDevZero", "--play /dev/zero", [](const Scratch& s) { return s.play("/dev/zero"); }, 2,
         "/dev/zero: is not a regular file (a character device)", "", "", true},
        {"PlaytestTooLarge", "a playtest of 17 MB", [](const Scratch& s) { return s.play(s.sparse("big.play", 17u << 20)); }, 2,
         "big.play: is larger than 16 MB", "", "", true},
        {"UnusedBadTemplate", "a malformed template that no scene uses",
         [](const Scratch& s) {
             // The second comma is the 19th character of the line: the brace, the name and colon
             // take 8, a space, the quoted Broken up to 17, the first comma 18. That is the column
             // the message has to give.
             s.write("scenes/templates/Broken.json", R"({"name": "Broken",, })");
             return std::vector<std::string>{"--headless", "--scenes", s.scenes(), "--data-dir", (s.dir() / "data").string()};
         },
         0, "error: template refused: ", "Broken.json: line 1, column 19", "scene Menu"},
        {"UsedBadTemplate", "a scene that uses the malformed template",
         [](const Scratch& s) {
             s.write("scenes/templates/Broken.json", R"({"name": "Broken",, })");
             // The same broken template as in the case above, but now a scene needs it, so the run
             // ends with status 2 instead of reporting it and going on.
             s.write("scenes/Uses.json", R"({"objects": [{"template": "Broken"}]})");
             return s.scene("Uses");
         },
         2, "template Broken is refused (", "Uses.json: under the root: "},
        {"PositionText", "an object whose position is a text",
         [](const Scratch& s) { s.write("scenes/Pos.json", R"({"objects": [{"name": "A", "position": "x"}]})"); return s.scene("Pos"); },
         2, "object A: position: expected [x, y, z], got \"x\"", "Pos.json"},
        {"ReplayHuge", "a recording of 8,000 frames of 21,000 inputs, the last damaged",
         [](const Scratch& s) { return std::vector<std::string>{"--headless", "--replay", hugeRecording(s)}; }, 2,
         "frame 8000 is damaged (its checksum does not match)", "huge.rec"},
        {"ReplayLongStart", "a recording whose start holds two million saved keys",
         [](const Scratch& s) { return std::vector<std::string>{"--headless", "--replay", longStartRecording(s)}; }, 2,
         "the start holds more than 1000 lines", "long.rec"},
        {"RecordToDevFull", "--record /dev/full",
         [](const Scratch& s) {
             // /dev/full can be opened, but what is written to it fails for lack of space, so the
             // trouble comes during the run and not when the file is created. The game has to go
             // on to the Menu scene and still end with status 1.
             return std::vector<std::string>{"--headless", "--record", "/dev/full", "--frames", "10", "--data-dir", (s.dir() / "data").string()};
         },
         1, "cannot write the recording /dev/full (No space left on device): this run is not recorded", "", "scene Menu"},
        {"AutoplayRecordToDevFull", "--autoplay --record /dev/full",
         [](const Scratch&) { return std::vector<std::string>{"--headless", "--autoplay", "--levels", "1", "--record", "/dev/full"}; }, 1,
         "cannot write the recording /dev/full (No space left on device): this run is not recorded"},
        {"TemplatesFolderLoop", "a templates folder that is a symbolic link to itself",
         [](const Scratch& s) {
             // Scratch has already made this folder, and a link cannot be created over a name that
             // exists. It is still empty, so a plain remove is enough.
             fs::remove(s.dir() / "scenes/templates");
             // A relative target is looked up from the folder that holds the link, so templates
             // leads to itself, and opening it fails with too many levels of links.
             fs::create_directory_symlink("templates", s.dir() / "scenes/templates");
             // The scene asks for a template, so that the folder that cannot be read stops it from
             // loading.
             s.write("scenes/Uses.json", R"({"objects": [{"template": "Thing"}]})");
             return s.scene("Uses");
         },
         2, "template Thing is refused (", "templates: the templates folder cannot be read (Too many levels of symbolic links)"},
        {"BadPlayScene", "a malformed play scene behind the loading screen",
         [](const Scratch& s) {
             // A text where true or false is expected. The run starts at Loading, not at this
             // scene, so the fault is met only while the game is already running.
             s.write("scenes/1.json", R"({"objects": [{"name": "A", "active": "yes"}]})");
             std::vector<std::string> args = s.scene("Loading");
             // The value after --frames: 60 in place of the 1 that scene() gives, so that the run
             // lasts until the scene behind the loading screen has been tried and the Menu scene
             // follows.
             args[6] = "60";
             return args;
         },
         0, "object A: active: expected true or false", "1.json", "scene Menu"},
    };
    return all;
}
}  // namespace

// Empty: it only carries the Case that the test reads with GetParam().
class HostileInput : public ::testing::TestWithParam<Case> {};

TEST_P(HostileInput, EndsByItselfWithItsStatusAndOneMessage) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.what);
    Scratch scratch;
    std::vector<std::string> args = c.make(scratch);
    // The program goes in front only now, so that make() can deal with the options alone.
    args.insert(args.begin(), c.runner ? BUSYDAY_TEST_RUNNER : BUSYDAY_GAME);
    ChildResult r = runChild(args, scratch.dir(), {kMemoryMb, kSeconds});
    // Both streams in one text, out before err whatever the order in which they were written. What
    // a case wants said after its message therefore has to come in the same stream or a later one.
    const std::string said = r.out + r.err;
    // A failure shows at most 3000 bytes; the checks below still search the full text.
    const std::string shown = said.size() > 3000 ? said.substr(0, 3000) + "…" : said;
    EXPECT_FALSE(r.timedOut) << "still running after " << kSeconds << " s";
    EXPECT_EQ(r.signal, 0) << shown;
    EXPECT_EQ(r.status, c.status) << shown;
    EXPECT_EQ(occurrences(said, c.message), 1u) << shown;
    // Words that the sanitizers, an uncaught exception or a failed allocation leave in the output.
    // They are looked for even when the status is as expected.
    for (const char* fault : {"runtime error", "Sanitizer", "terminate called", "bad_alloc"})
        EXPECT_EQ(said.find(fault), std::string::npos) << shown;
    const size_t at = said.find(c.message);
    // A missing message has already failed the count above, and without its place there is no line
    // to check.
    if (at == std::string::npos) return;
    // The file has to be named on the message's own line, before or after it; named elsewhere in
    // the output it does not count.
    EXPECT_NE(lineWith(said, at).find(c.file), std::string::npos) << lineWith(said, at);
    EXPECT_NE(said.find(c.then, at), std::string::npos) << shown;
}

// Each test takes the name of its case as a suffix, so the names in the table have to be unique
// and made of letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Cases, HostileInput, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& c) { return std::string(c.param.name); });

// A window run asked to save what it cannot: it says so once and exits 1. Skipped where Xvfb is
// not installed.
TEST(HostileWindow, AScreenshotOrFrameReportThatCannotBeWrittenSaysSoAndFails) {
    // Stays in scope for the whole test, as the game runs below open their windows on it.
    XvfbDisplay display;
    std::string why;
    if (!display.start(1280, 720, why)) GTEST_SKIP() << why;
    Scratch s;
    // A directory cannot be opened as a file to write, whoever runs the test; permission bits
    // would not stop root.
    fs::create_directory(s.dir() / "shot.png");  // where the picture would go
    // Two more frames and the quit come after the screenshot, so the failure has to be remembered
    // until the run ends and gives its status.
    const std::string script = s.write("shot.script", "frames 2\nscreenshot shot\nframes 2\nquit\n");
    // The options already set are kept and detect_leaks=0 is added after them, as the later of two
    // equal options wins. getenv gives null for a variable that is not set, from which no string
    // may be built.
    const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // No memory cap: the GL driver maps gigabytes. It also keeps memory to the end, which the
    // leak check would blame on the game.
    const ChildOptions options{0, kSeconds,
                               {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=" + asan + ":detect_leaks=0"}};
    const std::string data = (s.dir() / "data").string();
    // Two saves that cannot work: a picture whose name a directory already has, and a report in a
    // folder that does not exist.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{BUSYDAY_GAME, "--mute", "--data-dir", data, "--script", script, "--screenshot-dir", s.dir().string()}, "busyday: screenshot shot: "},
        {{BUSYDAY_GAME, "--mute", "--data-dir", data, "--frames", "3", "--frame-report", (s.dir() / "missing" / "report").string()},
         "busyday: cannot write the frame report "},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.message);
        ChildResult r = runChild(c.args, s.dir(), options);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(occurrences(r.err, c.message), 1u) << r.err;
    }
}

// A window run whose recording cannot be written: its own recording in the data folder says so
// once and the run ends well; one asked for with --record ends with status 1.
TEST(HostileWindow, ARecordingThatCannotBeWrittenSaysSoOnceAndTheRunGoesOn) {
    XvfbDisplay display;
    std::string why;
    if (!display.start(1280, 720, why)) GTEST_SKIP() << why;
    Scratch s;
    const fs::path data = s.dir() / "data";
    // Made before the game starts, so that the link below is already in place when the game comes
    // to open its recording.
    fs::create_directories(data);
    // The recording the game keeps by itself in the data folder now ends in a device that can be
    // opened but takes no bytes.
    fs::create_symlink("/dev/full", data / "busyday.rec");
    const std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
    // As in the test above, 0 lifts the memory cap and the leak check is off, both because of the
    // GL driver.
    const ChildOptions options{0, kSeconds,
                               {"DISPLAY=" + display.name(), "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=" + asan + ":detect_leaks=0"}};
    const struct {
        std::vector<std::string> args;
        // The same failure counts differently: nobody asked for the recording in the data folder,
        // so the run ends with 0, while the one named with --record makes it 1.
        int status;
        std::string message;
    } cases[] = {
        {{BUSYDAY_GAME, "--mute", "--data-dir", data.string(), "--frames", "30"}, 0,
         "busyday: cannot write the recording " + (data / "busyday.rec").string() + " (No space left on device): this run is not recorded"},
        {{BUSYDAY_GAME, "--mute", "--data-dir", data.string(), "--frames", "30", "--record", "/dev/full"}, 1,
         "busyday: cannot write the recording /dev/full (No space left on device): this run is not recorded"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.message);
        ChildResult r = runChild(c.args, s.dir(), options);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(occurrences(r.err, c.message), 1u) << r.err;
        // Broader than the count before it: a second complaint about another file would show here.
        // With --record the link in the data folder is still there, so this also tells that only
        // the recording asked for is written.
        EXPECT_EQ(occurrences(r.err, "cannot write"), 1u) << r.err;
    }
}
