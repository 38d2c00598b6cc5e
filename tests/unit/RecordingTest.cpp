// Recordings of a run: what is written reads back the same, a damaged or cut file is refused
// with one line naming where it breaks, and a replay takes the recorded start, frame times
// and inputs (a press on a button, keys) to the same log, run after run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/session/Recording.h"
#include "app/session/RecordingFormat.h"
#include "app/session/RecordingReader.h"
#include "tests/support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {
// Given to writers whose disk should take everything: a line reported through it fails the test
// that is running.
const RecordingWriter::Report noReport = [](const std::string& line) { ADD_FAILURE() << line; };

struct ReadBack {
    RecordingStart start;
    std::vector<RecordedFrame> frames;
};

// A whole recording through the reader; nothing, with its line, when it refuses the file.
std::optional<ReadBack> readAll(const std::string& file, std::string& error) {
    // Nothing comes back in three cases: the file does not open, a frame is refused, or fewer or
    // more frames were read than the reader counts.
    std::unique_ptr<RecordingReader> r = RecordingReader::open(file, error);
    if (!r) return std::nullopt;
    ReadBack all{r->start(), {}};
    // next returns false at the end of the recording and at a damaged frame alike; only the error
    // string tells the two apart, so it is looked at after the loop.
    for (RecordedFrame f; r->next(f, error);) all.frames.push_back(f);
    if (!error.empty() || static_cast<long long>(all.frames.size()) != r->frames()) return std::nullopt;
    return all;
}

// Each test works in a new folder of its own, so files with the same name in two tests do not
// meet.
struct RecordingFixture : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's in place, so it needs a writable
        // string, and dir can be set only after the call.
        std::string tmpl = (fs::temp_directory_path() / "busyday-recording-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // With an error code given, a folder that cannot be removed does not throw out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The other fields stay at InputEvent's own defaults; pad, axis and finger start from this and
    // fill in theirs.
    static InputEvent event(InputEvent::Kind kind, Vec2 at = {}, Key key = Key::Escape) {
        InputEvent e;
        e.kind = kind;
        e.at = at;
        e.key = key;
        return e;
    }
    static InputEvent pad(InputEvent::Kind kind, PadButton b) {
        InputEvent e = event(kind);
        e.button = b;
        return e;
    }
    static InputEvent axis(PadAxis a, float value) {
        InputEvent e = event(InputEvent::Kind::AxisMove);
        e.axis = a;
        e.value = value;
        return e;
    }
    // Fingers are numbered 1 to 10; tokens with 0 or 11 are refused. An event whose finger is
    // never set is written as the mouse's.
    static InputEvent finger(InputEvent::Kind kind, uint8_t number, Vec2 at = {}, float reach = 0) {
        InputEvent e = event(kind, at);
        e.finger = number;
        e.reach = reach;
        return e;
    }
    // A recording of the dice scene: a press and release on its button, the space key.
    std::string writeDice(const std::string& name, uint32_t seed) {
        // Nine frames in all: the first has no input, the second the press, the third the release,
        // the fourth the space key and the fifth the lost focus, followed by four empty ones. The
        // damage test counts on these numbers.
        RecordingStart start;
        start.version = "0.1.0";
        start.seed = seed;
        start.firstScene = "ReplayDice";
        start.sceneFolders = {BUSYDAY_TEST_SCENES};
        std::string error;
        const std::string file = (dir / name).string();
        auto w = RecordingWriter::open(file, start, noReport, error);
        EXPECT_TRUE(w) << error;
        w->frame(1.0 / 60);
        // An input belongs to the frame written after it, so each input call comes before its
        // frame call.
        w->input(event(InputEvent::Kind::PointerDown, {960, 540}));
        w->frame(1.0 / 60);
        w->input(event(InputEvent::Kind::PointerUp, {960, 540}));
        w->frame(1.0 / 60);
        w->input(event(InputEvent::Kind::KeyDown, {}, Key::Space));
        w->frame(0.05);
        // The space key gets no release of its own; the replay test looks for the release that
        // losing focus brings.
        w->input(event(InputEvent::Kind::FocusLost));
        for (int i = 0; i < 5; ++i) w->frame(1.0 / 60);
        // The writer is destroyed on return, so callers read the file only after the writer is
        // done with it.
        return file;
    }
    std::string text(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    ChildResult replay(const std::string& file) {
        // The scene folder is given here as well as in the recording, because a replay does not
        // search the folders a recording names unless it is given them.
        return runChild({BUSYDAY_TEST_RUNNER, "--headless", "--scenes", BUSYDAY_TEST_SCENES, "--replay", file}, dir);
    }
};
}  // namespace

TEST_F(RecordingFixture, WhatIsWrittenReadsBackTheSame) {
    RecordingStart start;
    start.version = "9.8.7";
    // This seed is above 2147483647, so it would not survive being read as a signed 32-bit number.
    start.seed = 4000000000u;
    start.firstScene = "Menu";
    // A blank inside a path, quotes in the bindings and a blank in a progress key would each break
    // a reader that simply split its lines at blanks.
    start.sceneFolders = {"/a folder/with blanks", "/b"};
    start.rewardedAvailable = {2, 3};
    start.interstitialGap = 180;
    start.debugKeys = true;
    start.bindings = R"({"Pause":{"buttons":["left-shoulder"],"keys":["k"]}})";
    start.progress = {{"key", 1}, {"open level", -4}};
    const std::vector<InputEvent> inputs = {
        event(InputEvent::Kind::KeyDown, {}, Key::W),        event(InputEvent::Kind::KeyUp, {}, Key::Escape),
        event(InputEvent::Kind::PointerDown, {0.1f, 1e5f}),  event(InputEvent::Kind::PointerMove, {-3.25f, 1.0f / 3}),
        event(InputEvent::Kind::PointerUp, {1919.5f, 0}),    event(InputEvent::Kind::PointerCancel),
        event(InputEvent::Kind::FocusLost),                  event(InputEvent::Kind::AdClosed),
        event(InputEvent::Kind::KeyHeld, {}, Key::S),        pad(InputEvent::Kind::ButtonDown, PadButton::South),
        pad(InputEvent::Kind::ButtonUp, PadButton::DpadLeft), pad(InputEvent::Kind::ButtonHeld, PadButton::Start),
        axis(PadAxis::LeftY, -0.37f),                        axis(PadAxis::RightTrigger, 1),
        event(InputEvent::Kind::PadGone),
        finger(InputEvent::Kind::PointerDown, 1, {200, 900}, 132.5f),  finger(InputEvent::Kind::PointerDown, 10, {1700, 800}, 0),
        finger(InputEvent::Kind::PointerMove, 1, {250.25f, 880}),      finger(InputEvent::Kind::PointerUp, 10, {1700, 800}),
        finger(InputEvent::Kind::PointerCancel, 1)};
    // Only dir exists at this point, so opening the writer has to make the folder "sub" as well.
    const std::string file = (dir / "sub" / "all.rec").string();
    std::string error;
    {
        auto w = RecordingWriter::open(file, start, noReport, error);
        ASSERT_TRUE(w) << error;
        EXPECT_EQ(w->file(), fs::absolute(file).string());
        w->frame(1.0f / 60.0f);
        // All of these go in after the first frame and before the second, so they are expected in
        // frames[1] and frames[0] stays empty.
        for (const InputEvent& e : inputs) w->input(e);
        // The small addition is lost if the time is kept as a float or written with few digits;
        // the times are compared for exact equality below.
        w->frame(0.1 + 1e-12);
        w->frame(0);
    }
    std::optional<ReadBack> r = readAll(file, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->start.version, start.version);
    EXPECT_EQ(r->start.seed, start.seed);
    EXPECT_EQ(r->start.firstScene, start.firstScene);
    EXPECT_EQ(r->start.sceneFolders, start.sceneFolders);
    EXPECT_EQ(r->start.rewardedAvailable, start.rewardedAvailable);
    EXPECT_EQ(r->start.interstitialGap, 180);
    EXPECT_TRUE(r->start.debugKeys);
    EXPECT_EQ(r->start.bindings, start.bindings);
    EXPECT_EQ(r->start.progress, start.progress);
    ASSERT_EQ(r->frames.size(), 3u);
    EXPECT_EQ(r->frames[0].dt, static_cast<double>(1.0f / 60.0f));
    EXPECT_TRUE(r->frames[0].inputs.empty());
    EXPECT_EQ(r->frames[1].dt, 0.1 + 1e-12);
    EXPECT_EQ(r->frames[1].inputs, inputs);
    EXPECT_EQ(r->frames[2].dt, 0);
}

TEST(RecordingWords, TheMousesWordsStayAsTheyWereAndAFingersOutOfRangeAreRefused) {
    InputEvent mouse;
    mouse.kind = InputEvent::Kind::PointerDown;
    mouse.at = {960, 540};
    // With no finger set the token has neither a finger number nor a reach; with finger 2 the same
    // press becomes "fd:2,960,540,133", the number first and the reach last.
    EXPECT_EQ(recording::token(mouse), "pd:960,540") << "older recordings read as they always did";
    EXPECT_EQ(recording::readToken("pd:960,540"), mouse);
    InputEvent down = mouse;
    down.finger = 2;
    down.reach = 133;
    EXPECT_EQ(recording::token(down), "fd:2,960,540,133");
    // Among these are finger numbers outside 1 to 10, fields missing or left over, a negative
    // reach, a plus sign, a blank, and a word that names no kind.
    for (const char* bad : {"fd:0,1,1,1", "fd:11,1,1,1", "fd:1,1,1", "fd:1,1,1,-5", "fd:1,1,1,1,1", "fm:1,1", "fm:x,1,1", "fu:1,1,1e9",
                            "fc:1,1", "fc:", "fx:1", "fd:+1,1,1,1", "fm:1, 1,1"})
        EXPECT_FALSE(recording::readToken(bad)) << bad;
}

TEST_F(RecordingFixture, ADamagedOrCutRecordingIsRefusedNamingWhereItBreaks) {
    const std::string good = text(writeDice("good.rec", 7));
    std::string whole;
    // The untouched recording has to read whole first, or the refusals below would prove nothing
    // about the damage.
    ASSERT_TRUE(readAll((dir / "good.rec").string(), whole)) << whole;
    // Each frame's line starts with its number. The search finds the line break before it and the
    // 1 steps past that, so a cut at one of these places leaves the earlier lines complete.
    const size_t frame2 = good.find("\n2 ") + 1, frame3 = good.find("\n3 ") + 1, end = good.find("\nend ") + 1;
    // The new digit differs from the old byte in every case (9 becomes 8, anything else 9) and the
    // length stays the same. The string is taken by value, so the good recording is left alone.
    auto flip = [](std::string s, size_t at) {
        s[at] = s[at] == '9' ? '8' : '9';
        return s;
    };
    struct Case {
        const char* name;
        std::string content;
        std::string message;
    };
    // The reader goes by the place it has reached: with frame 2 dropped, frame 3's line stands
    // second and is reported as frame 2. A cut inside a line names that frame as cut short, while
    // a cut between lines names the last whole frame, which is 9 when only the end line is gone.
    const Case cases[] = {
        {"a byte changed in frame 2", flip(good, frame2 + 2), "frame 2 is damaged (its checksum does not match)"},
        {"cut inside frame 3", good.substr(0, frame3 + 5), "frame 3 is cut short"},
        {"cut after frame 2", good.substr(0, frame3), "the recording is cut short after frame 2"},
        {"cut before its end line", good.substr(0, end), "the recording is cut short after frame 9"},
        {"a frame dropped", good.substr(0, frame2) + good.substr(frame3), "frame 2 is damaged (its checksum does not match)"},
        {"the seed changed", flip(good, good.find("seed 7") + 5), "line 3 of the start is damaged (its checksum does not match)"},
        {"more after the end", good + "9 0.1 #00000000\n", "more follows the end line"},
        {"another file", "P1\n1 1\n1\n", "not a recording of this game"},
        {"empty", "", "the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir / "bad.rec").string();
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.content;
        std::string error;
        EXPECT_FALSE(readAll(file, error));
        EXPECT_EQ(error, "busyday: " + file + ": " + c.message);
    }

    // The game refuses it before it starts, in that one line.
    std::ofstream(dir / "bad.rec", std::ios::binary | std::ios::trunc) << good.substr(0, frame3 + 5);
    ChildResult refused = replay((dir / "bad.rec").string());
    EXPECT_EQ(refused.status, 2);
    // The whole error output is compared, so a second line, or anything logged by a game that had
    // started, would fail here.
    EXPECT_EQ(refused.err, "busyday: " + (dir / "bad.rec").string() + ": frame 3 is cut short\n");
}

TEST_F(RecordingFixture, AReplayTakesTheRecordedSeedAndInputsToTheSameLogEveryRun) {
    const std::string seven = writeDice("seven.rec", 7), eight = writeDice("eight.rec", 8);
    // Each replay is a process of its own, so nothing left in memory by one can make the next
    // agree with it.
    ChildResult first = replay(seven), second = replay(seven), other = replay(eight);
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("dice rolled "), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("dice key down space\n"), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("dice key up space\n"), std::string::npos) << "focus lost lets the key go: " << first.err;
    EXPECT_EQ(first.err, second.err);
    EXPECT_EQ(other.status, 0) << other.err;
    // This relies on seeds 7 and 8 rolling different numbers; a change to the dice or to the
    // random numbers could make them agree, and then another seed is needed here.
    EXPECT_NE(other.err, first.err) << "another seed rolls another number";
}

TEST_F(RecordingFixture, ARunThatCannotStartSaysWhereItsRecordingIsAndTheReplayStopsTheSameWay) {
    const std::string file = (dir / "refused.rec").string();
    // The scene is refused at the start, yet the recording has to be in its file by then, since
    // the replay below reads it.
    ChildResult run = runChild({BUSYDAY_TEST_RUNNER, "--headless", "--scenes", BUSYDAY_TEST_SCENES, "--scene", "CoreMalformed",
                                "--data-dir", (dir / "data").string(), "--record", file},
                               dir);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("busyday: the recording of this run is in " + file + "\n"), std::string::npos) << run.err;
    ChildResult replayed = replay(file);
    EXPECT_EQ(replayed.status, 2);
    // The run's last message says where its recording is, which a replay does not print;
    // everything before it has to be the same in both.
    EXPECT_EQ(replayed.err, run.err.substr(0, run.err.find("busyday: the recording")));

    // The folders a recording names are searched only when the replay is given them.
    ChildResult bare = runChild({BUSYDAY_TEST_RUNNER, "--headless", "--replay", file}, dir);
    EXPECT_NE(bare.err.find("busyday: the run was recorded with --scenes " + std::string(BUSYDAY_TEST_SCENES) +
                            "; give them to --scenes to replay it with them\n"),
              std::string::npos)
        << bare.err;
}

// A disk that stops taking the recording part way through the run: said once, naming the
// frames the file holds; the run plays on to its end, and having asked for the recording with
// --record it ends with status 1.
TEST_F(RecordingFixture, ARecordingTheDiskStopsTakingIsSaidOnceAndTheRunGoesOn) {
    const std::string file = (dir / "cut.rec").string();
    ChildOptions fullDisk;
    // The limit has to be smaller than the recording of 600 frames. Even a short line such as "9
    // 0.1 #00000000" takes 16 bytes with its line break, which makes 9600 for the run.
    fullDisk.fileBytes = 6000;
    ChildResult r = runChild({BUSYDAY_TEST_RUNNER, "--headless", "--frames", "600", "--data-dir", (dir / "data").string(), "--record", file},
                             dir, fullDisk);
    EXPECT_EQ(r.status, 1) << r.err;
    const std::string said = "busyday: cannot write the recording " + file + " (File too large): only frames 1 to ";
    const size_t at = r.err.find(said);
    ASSERT_NE(at, std::string::npos) << r.err;
    // The search starts one character past the first match, so only a second message would be
    // found.
    EXPECT_EQ(r.err.find(said, at + 1), std::string::npos) << "said once: " << r.err;
    EXPECT_NE(r.err.find("scene Menu\n"), std::string::npos) << "the run went on: " << r.err;
    // The file holds what the line says, and a replay says where it stops.
    const long long held = std::atoll(r.err.c_str() + at + said.size());
    EXPECT_GT(held, 0);
    const ChildResult replayed = replay(file);
    EXPECT_EQ(replayed.status, 2);
    // The match keeps iterators into replayed.err rather than copies, so that string has to
    // outlive it.
    const std::smatch where = [&] {
        std::smatch m;
        std::regex_search(replayed.err, m, std::regex("frame ([0-9]+) is cut short|cut short after frame ([0-9]+)"));
        return m;
    }();
    ASSERT_FALSE(where.empty()) << replayed.err;
    // A frame that is cut short is not whole, so "frame 41 is cut short" means 40 whole frames,
    // while "cut short after frame 40" means 40 as it stands.
    const long long whole = where[1].matched ? std::stoll(where[1]) - 1 : std::stoll(where[2]);
    // The file may hold more whole frames than the message promised, but not fewer.
    EXPECT_GE(whole, held) << replayed.err;
}

// A start of as many lines as a replay reads is recorded and read back; one line more is not
// recorded at all, so that no recording is made that its replay would refuse.
TEST_F(RecordingFixture, TheStartIsHeldToWhatAReplayReads) {
    // 996 keys make a start of 1001 lines, so the rest of this start takes five and 995 keys come
    // to exactly 1000. A line added to the format shifts both numbers.
    for (size_t keys : {995u, 996u}) {
        SCOPED_TRACE(keys);
        RecordingStart start;
        start.version = "0.1.0";
        start.firstScene = "Menu";
        for (size_t k = 0; k < keys; ++k) start.progress.emplace_back("k" + std::to_string(k), 1);
        const std::string file = (dir / "start.rec").string();
        std::string error;
        // The writer is a temporary that is gone at the end of this statement, so the file is
        // finished before it is read back.
        const bool opened = RecordingWriter::open(file, start, noReport, error) != nullptr;
        EXPECT_EQ(opened, keys == 995u) << error;
        if (!opened) {
            EXPECT_EQ(error, "cannot record a start of 1001 lines, more than a replay reads (1000)");
            continue;
        }
        std::optional<ReadBack> r = readAll(file, error);
        ASSERT_TRUE(r) << error;
        EXPECT_EQ(r->start.progress.size(), keys);
    }
}
