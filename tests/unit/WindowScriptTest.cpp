// Window scripts: malformed lines are refused before the window opens, naming the line; click
// targets resolve the way playtest paths do.
#include <gtest/gtest.h>

#include <fstream>

#include "app/playtest/WindowScript.h"
#include "tests/support/TestGame.h"

namespace {
// Writes the text to a file, because scripts are read by path, and returns the empty string if it
// is accepted. Otherwise it drops the error up to its first colon, so that the expected texts
// start at the line number and do not depend on the temporary folder. With no colon, `npos + 1`
// wraps to 0 and the whole error is kept.
std::string scriptError(const std::string& text) {
    std::string path = testing::TempDir() + "window_script_test.script";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before `read` opens it. Each call overwrites the file of the one before.
    std::ofstream(path) << text;
    std::string error;
    auto s = WindowScript::read(path, error);
    return s ? "" : error.substr(error.find(':') + 1);
}
}  // namespace

TEST(WindowScript, MalformedLinesAreRefusedWithTheirLineNumber) {
    // One script with the accepted forms, so a command that became too strict would fail here. It
    // includes the edges: 1920 and 1080 are still inside the layout, a quoted target may hold a
    // space, and the # in Canvas/#1 is part of the path while the later one starts a comment.
    EXPECT_EQ(scriptError("# a walk\nframes 2\nclick Canvas/Play\nclick 10 20\nkey escape\nhold w 0.5\nawait scene Menu 3\n"
                          "await shown */Start\nclose ad\nexpect scene Menu\nscreenshot menu\nmeasure start\nquit\n"
                          "click Canvas/#1  # the second child\nawait shown \"*/Start Button\"\nclick 1920 1080\n"
                          "store set openlevel 12\nload 1\nplace &Player 1 0 -2.5 90\nplace &Player 0 0 0\n"
                          "expect camera-clear\nexpect camera-clear 0.3\nexpect in-view &CP\n"
                          "edit templates/Level01.json \"true\" \"false\"\nawait reload ok\nawait reload error 2\n"
                          "expect reload-error none\nexpect reload-error \"unknown field\"\npick 960 700\nexpect inspected Level1/Player\n"),
              "");
    // Each text has one bad line, and the number in front of the error is that line's, counted
    // from 1: the "wait soon" row has a good line first and so expects 2. Ranges are tried just
    // past their ends, such as y 1081 where 1080 is accepted. With both coordinates out of range,
    // x is the one reported.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"frames\n", "1: frames needs one number"},
        {"frames 2\nwait soon\n", "2: wait needs one number"},
        {"click\n", "1: expected click TARGET or click X Y"},
        {"click 10 y\n", "1: expected click TARGET or click X Y"},
        {"key f13\n", "1: expected key NAME (0…9, a…z, escape, space, enter, up, …)"},
        {"hold w\n", "1: expected hold NAME SECONDS"},
        {"screenshot ../up\n", "1: expected screenshot NAME (a plain file name)"},
        {"await Menu\n", "1: expected await scene NAME [SECONDS], await shown TARGET [SECONDS] or await reload ok|error [SECONDS]"},
        {"await reload maybe\n", "1: expected await scene NAME [SECONDS], await shown TARGET [SECONDS] or await reload ok|error [SECONDS]"},
        {"pick 960\n", "1: expected pick X Y"},
        {"pick 960 2000\n", "1: expected a number from 0 to 1080, got \"2000\""},
        {"edit 1.json \"a\"\n", "1: expected edit FILE \"FIND\" \"REPLACE\""},
        {"edit 1.json \"\" \"b\"\n", "1: edit: FIND is empty"},
        {"edit ../1.json a b\n", "1: expected a file inside the scene folder, got ../1.json"},
        {"edit /etc/passwd a b\n", "1: expected a file inside the scene folder, got /etc/passwd"},
        {"close door\n", "1: expected close ad"},
        {"jump\n", "1: unknown command \"jump\""},
        {"frames 1e10\n", "1: expected a whole number from 0 to 2147483647, got \"1e10\""},
        {"frames 1.5\n", "1: expected a whole number from 0 to 2147483647, got \"1.5\""},
        {"wait -1\n", "1: expected a number of at least 0, got \"-1\""},
        {"hold w nan\n", "1: expected hold NAME SECONDS"},
        {"click 1e30 -1e30\n", "1: expected a number from 0 to 1920, got \"1e30\""},
        {"click 10 1081\n", "1: expected a number from 0 to 1080, got \"1081\""},
        {"click Canvas/#x\n", "1: bad path \"Canvas/#x\": expected a number in \"x\""},
        {"screenshot \"\"\n", "1: expected screenshot NAME (a plain file name)"},
        {"expect scene \"Menu\n", "1: unclosed quote"},
        {"store openlevel 12\n", "1: expected store set KEY N"},
        {"store set openlevel many\n", "1: expected store set KEY N"},
        {"load\n", "1: expected load SCENE"},
        {"place &Player 1 0\n", "1: expected place TARGET X Y Z [YAW]"},
        {"place &Player 1 0 up\n", "1: expected place TARGET X Y Z [YAW]"},
        {"expect camera-clear near\n", "1: expected expect camera-clear [METRES]"},
        {"expect in-view\n",
         "1: expected expect scene NAME, expect text TARGET \"TEXT\", expect shown TARGET true|false, expect ad shown|none, "
         "expect camera-clear [METRES], expect in-view TARGET or expect reload-error \"PART\"|none"},
    };
    // The script's text is added to the message because all rows fail on this same line.
    for (auto& c : cases) EXPECT_EQ(scriptError(c.text), c.error) << c.text;
}

// Covers each way to name an object: by path, by name at any depth, by parent, by child number, by
// component, by a component's field and by tag.
TEST(WindowScript, TargetsResolveByPathNameComponentAndField) {
    TestGame g;
    g.load(R"({"objects": [
      {"name": "Canvas", "children": [{"name": "Play", "children": [{"name": "Label"}]}, {"name": "Quit"}]},
      {"name": "Holder", "tag": "Box", "components": [{"type": "Probe", "other": "Canvas/Quit"}]}]})");
    // Child numbers count from zero, so Canvas/#1 is Quit, the second child. "@Probe" is the
    // object that carries the component, while "@Probe.other" is the object its field refers to.
    struct Case {
        const char* target;
        const char* path;  // "" when it names nothing
    } cases[] = {
        {"Canvas/Play", "Canvas/Play"},
        {"*/Label", "Canvas/Play/Label"},
        {"*/Label/..", "Canvas/Play"},
        {"Canvas/#1", "Canvas/Quit"},
        {"@Probe", "Holder"},
        {"@Probe.other", "Canvas/Quit"},
        {"&Box", "Holder"},
        {"Canvas/Nowhere", ""},
        {"@Dropdown", ""},
        {"*/Missing", ""},
    };
    for (auto& c : cases) {
        // Fresh for each row, or a reason left by one target would spoil the check on the next.
        std::string why;
        SceneObject* o = WindowScript::resolve(g.run(), c.target, why);
        // A target that names nothing gives null, which is turned into "" to match the table
        // without asking null for its path.
        EXPECT_EQ(o ? o->path() : "", c.path) << c.target;
        // Holds in both directions: a found object leaves no reason, and a missing one must come
        // with a reason.
        EXPECT_EQ(why.empty(), o != nullptr) << c.target << ": " << why;
    }
}
