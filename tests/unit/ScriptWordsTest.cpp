// Reading scripts: words and quotes, and every way a line's words can miss its command, checked
// before anything runs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/playtest/Playtest.h"

namespace {
// The words of a one-line script, or its error.
std::vector<std::string> wordsOf(const std::string& line) {
    // A parse error comes back as the only entry, so one table can hold good and bad lines alike.
    // The name given here turns up in the message: t.play:1 is the first line of t.play.
    Script s = parseScript("t.play", line);
    if (!s.error.empty()) return {s.error};
    std::vector<std::string> out;
    // Marking quoted words tells them from bare ones and keeps an empty quoted word visible. A
    // line with only a comment adds nothing, so the list stays empty.
    for (auto& l : s.lines)
        for (auto& w : l.words) out.push_back(w.quoted ? "<" + w.text + ">" : w.text);
    return out;
}

// What the runner says of a line before the run: "" when it is well formed.
std::string lineError(const std::string& line) {
    // The line has to hold a command, because at(0) throws on a script without lines.
    Script s = parseScript("t.play", line);
    // The lookup takes the whole line and not its first word, since a name can span two words, as
    // in store set or expect text. That is also why store frob is reported with both words, but a
    // lone expect with one.
    const PlaytestCommand* c = playtestCommands().find(s.lines.at(0));
    if (!c) return "unknown command " + quoted(playtestCommands().nameOf(s.lines[0]));
    try {
        // Only the check is made and the command is never run, so no game or scene is needed. A
        // misfit arrives as a ScriptError, whose message is what the cases compare.
        CommandWords(*c, s.lines[0]).check();
    } catch (const ScriptError& e) {
        return e.message;
    }
    return "";
}
}  // namespace

TEST(ScriptWords, QuotesEscapesAndComments) {
    using Words = std::vector<std::string>;
    // A # starts a comment only where a word would start: the one in Canvas/#1 belongs to the
    // path, the one after the tab ends the line.
    struct Case {
        const char* line;
        Words words;  // quoted words in <>
    } cases[] = {
        {"expect text A \"two words\"", {"expect", "text", "A", "<two words>"}},
        {R"(expect log "say \"hi\" \\ now" # checked)", {"expect", "log", R"(<say "hi" \ now>)"}},
        {R"(expect text A "C:\path")", {"expect", "text", "A", R"(<C:\path>)"}},  // other backslashes stay
        {"expect sprite A \"\"", {"expect", "sprite", "A", "<>"}},
        {"press Canvas/#1\t# a child by index, not a comment", {"press", "Canvas/#1"}},
        {"  # only a comment", {}},
        {"expect log \"never closed", {"t.play:1: unclosed quote"}},
    };
    for (auto& c : cases) EXPECT_EQ(wordsOf(c.line), c.words) << c.line;
}

// Messages are compared whole, so rewording one means changing its row here. Many numbers sit just
// past a limit: seed takes up to 4294967295 and 4294967296 is refused, while 1e39 is beyond the
// largest float. Columns count from 1: [1,2 has four characters, so its missing bracket is
// reported at column 5. In the nesting check further down, 512 brackets are allowed and the 513th
// is the one refused.
TEST(ScriptWords, WordsThatDoNotFitTheirCommandAreScriptErrors) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        // numbers, each in its command's range
        {"frames 1e10", "expected a whole number from 0 to 2147483647, got \"1e10\""},
        {"frames 2.5", "expected a whole number from 0 to 2147483647, got \"2.5\""},
        {"frames -1", "expected a whole number from 0 to 2147483647, got \"-1\""},
        {"frames 0x10", "expected a number, got \"0x10\""},
        {"dt nan", "expected a number, got \"nan\""},
        {"dt inf", "expected a number, got \"inf\""},
        {"dt 0", "expected a number above 0, got \"0\""},
        {"wait -0.5", "expected a number of at least 0, got \"-0.5\""},
        {"wait 1e400", "expected a number of at least 0, got \"1e400\""},
        {"seed -1", "expected a whole number from 0 to 4294967295, got \"-1\""},
        {"seed 4294967296", "expected a whole number from 0 to 4294967295, got \"4294967296\""},
        {"place A 1e39 0 0", "expected a number from -3.40282e+38 to 3.40282e+38, got \"1e39\""},
        {"expect position A 0 0 0 -1", "expected a number from 0 to 3.40282e+38, got \"-1\""},
        {"store set coins 2147483648", "expected a whole number from -2147483648 to 2147483647, got \"2147483648\""},
        {"expect state A -1 Idle", "expected a whole number from 0 to 2147483647, got \"-1\""},
        {"expect field A:Probe.count 1e400", "expected a number, got \"1e400\""},
        // other kinds of word
        {"expect active A maybe", "expected true or false, got \"maybe\""},
        {"key hold space", "expected down|up|tap, got \"hold\""},
        {"key down f13", "unknown key \"f13\""},
        {"expect device colour red",
         "expected orientation|touches-as-mouse|cursor-visible|cursor-locked|quit|link|clipboard|toast, got \"colour\""},
        {"ads rewarded 1 soon", "expected available|unavailable, got \"soon\""},
        {"set A:Probe.offset [1,2", "bad value [1,2: line 1, column 5: syntax error while parsing array - unexpected end of input; expected ']'"},
        // paths
        {"press Canvas//Play", "bad path \"Canvas//Play\": an empty step"},
        {"press Canvas/#x", "bad path \"Canvas/#x\": expected a number in \"x\""},
        {"press @", "bad path \"@\": expected a name at its start"},
        {"expect field A:Probe.others[1 x", "bad path \"A:Probe.others[1\": unclosed ["},
        {"call Keeper", "expected PATH:Component.name or @Type.name, got \"Keeper\""},
        {"call @Probe", "expected @Type.name, got \"@Probe\""},
        {"set A:Probe.others[0] x", "expected PATH:Component.field without [i], got \"A:Probe.others[0]\""},
        {"expect enabled A: true", "expected PATH:Component, got \"A:\""},
        // counts and names
        {"expect text A", "wrong number of words for \"expect text\""},
        {"store set coins", "wrong number of words for \"store set\""},
        {"store frob", "unknown command \"store frob\""},
        {"expect", "unknown command \"expect\""},
    };
    for (auto& c : cases) EXPECT_EQ(lineError(c.line), c.error) << c.line;
    // A value nested past the limit is refused as it is read, and its message shows its start.
    EXPECT_EQ(lineError("set A:Probe.offset " + std::string(100000, '[')),
              "bad value " + std::string(60, '[') + "…: line 1, column 513: nested deeper than 512 levels");
    // The accepted side of the same limits, so that a check made too strict fails as well: 0
    // frames, the largest seed and the smallest store number all pass. A leading plus, a bare .5
    // and a trailing 3. count as numbers.
    for (const char* fine : {"frames 0", "seed 4294967295", "dt 1e-3", "wait +2", "place A -1.5 .5 3. 90",
                             "expect options A", "expect sounds", "store set coins -2147483648"})
        EXPECT_EQ(lineError(fine), "") << fine;
}

TEST(PlaytestLanguage, TheGuideShowsEveryCommandAsItIsWritten) {
    // The guide is found relative to the test scenes folder, two levels up and then into docs, so
    // moving either one breaks this test. The assertion stops here if the file cannot be opened,
    // before every command is reported as absent.
    std::ifstream in(std::string(BUSYDAY_TEST_SCENES) + "/../../docs/playtest.md");
    ASSERT_TRUE(in) << "docs/playtest.md";
    std::stringstream read;
    read << in.rdbuf();
    // Kept as a string of its own because it is edited before the search: down\|up in a table cell
    // becomes down|up, the way usage() spells it.
    std::string guide = read.str();
    // Its tables write a | inside a cell as \|.
    for (size_t at; (at = guide.find("\\|")) != std::string::npos;) guide.erase(at, 1);
    // Each usage must stand in the guide word for word between backticks, so a new command or a
    // changed usage needs its line there too. The closing backtick stops a short usage from
    // passing as the start of a longer one. Entries in the guide that match no command are not
    // noticed.
    for (auto& [name, command] : playtestCommands().all())
        EXPECT_NE(guide.find("`" + command.usage() + "`"), std::string::npos) << command.usage();
}
