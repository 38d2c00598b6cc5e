// The UI playtest commands report what they found when a check fails.
#include <gtest/gtest.h>

#include "app/playtest/Playtest.h"
#include "tests/support/TestComponents.h"

namespace {
std::vector<std::string> failuresOf(const std::string& text, int& status) {
    PlaytestOptions o;
    o.sceneFolders = {BUSYDAY_TEST_SCENES};
    o.extraTypes = &testComponentTypes();
    Playtest p(parseScript("t.play", text), o);
    // The run has to come before `failures()` is read, since it is what makes the checks.
    status = p.run();
    return p.failures();
}
}  // namespace

TEST(UICommands, PressFailsOnAHiddenOrLockedButtonAndDeliversNothing) {
    int status = 0;
    auto failures = failuresOf(
        "load UIWidgets\n"
        "press Popup/OK\n"
        "press Canvas/Locked\n"
        "press Log\n"
        "expect expanded Canvas/List false\n",
        status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "t.play:2: expected Popup/OK shown and interactable, got not shown",
                            "t.play:3: expected Canvas/Locked shown and interactable, got not interactable",
                            "t.play:4: expected a valid target, got Log has no Button",
                        }));
}

TEST(UICommands, FailedChecksNameWhatTheyFound) {
    int status = 0;
    auto failures = failuresOf(
        "load UIWidgets\n"
        "expect text Canvas/Title \"Busy evening\"\n"
        "expect options Canvas/List \"Cook\"\n"
        "expect selected Canvas/List 1\n"
        "expect enabled Popup true\n"
        "expect enabled Log:Probe false\n"
        "expect sprite Canvas/Bar \"\"\n"
        "expect view CutCam\n",
        status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "t.play:2: expected Canvas/Title text \"Busy evening\", got \"Busy morning\"",
                            "t.play:3: expected Canvas/List options [\"Cook\"], got [\"Cook\", \"Feed\"]",
                            "t.play:4: expected Canvas/List selected 1, got 0",
                            "t.play:5: expected Popup enabled true, got false",
                            "t.play:6: expected Log:Probe enabled false, got true",
                            "t.play:7: expected Canvas/Bar sprite \"\", got \"progress\"",
                            "t.play:8: expected view through CutCam, got MainCam",
                        }));
}

TEST(UICommands, MalformedWordsAreRefusedBeforeTheRun) {
    int status = 0;
    // Only the status matters here: 2 is a script that was refused, as against 1 for one that ran
    // and had failing checks.
    failuresOf("load UIWidgets\nexpect shown Canvas/Open maybe\n", status);
    EXPECT_EQ(status, 2);
    failuresOf("load UIWidgets\nexpect fill Canvas/Bar half\n", status);
    EXPECT_EQ(status, 2);
}
