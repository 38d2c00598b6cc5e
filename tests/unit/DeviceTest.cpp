// Device requests: recorded, with one log line for each outward one (headless a link cannot
// open, and is copied instead), links limited to web addresses, and the window's opener.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/services/Device.h"
#include "platform/services/Settings.h"
#include "tests/support/TestGame.h"

// Calls to Device act on the DeviceService of the game whose Run::Scope is open, and the tests
// read the outcome back from that service and from the log. The first test makes requests with no
// browser at hand, the second starts real programs as link openers and steps frames until the
// toast settles, and the last checks which addresses are accepted. Log lines are compared in
// order, so the order of the calls matters.
TEST(Device, RequestsAreRecordedAndOutwardOnesLogged) {
    TestGame g;
    g.load(R"({"objects": []})");
    const DeviceService& d = *g.game().services().device;
    EXPECT_EQ(d.orientation(), ScreenOrientation::LandscapeLeft);
    Run::Scope scope(g.run());
    Device::SetOrientation(ScreenOrientation::Portrait);
    Device::SetTouchesAsMouse(true);
    Device::SetCursorVisible(false);
    Device::SetCursorLocked(true);
    Device::OpenLink(Settings::StorePageLink);
    Device::Share("Hi Guys Download This Game At", Settings::StorePageLink);
    Device::Quit();
    // Asked twice on purpose: the log below holds a single "quit requested".
    Device::Quit();
    EXPECT_EQ(std::string(orientationName(d.orientation())), "portrait");
    EXPECT_TRUE(d.touchesAsMouse());
    EXPECT_FALSE(d.cursorVisible());
    EXPECT_TRUE(d.cursorLocked());
    EXPECT_TRUE(d.quitRequested());
    // The link counts as opened here even though no browser took it; the list records accepted
    // requests.
    EXPECT_EQ(d.openedLinks(), (std::vector<std::string>{Settings::StorePageLink}));
    const std::string shared = std::string("Hi Guys Download This Game At ") + Settings::StorePageLink;
    // Share joins text and link with a space. It ran after OpenLink, so its text has replaced the
    // bare link on the clipboard.
    EXPECT_EQ(d.clipboard(), shared);
    const std::string link = Settings::StorePageLink;
    // The whole log is compared, so this also shows that orientation, touch and cursor requests
    // write no line. The one OpenLink accounts for the first three lines.
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{"opening link " + link,
                                                     "could not open the link " + link + ": no browser to open it in here; it is copied instead",
                                                     "copied to the clipboard: " + link, "copied to the clipboard: " + shared,
                                                     "quit requested"}));
}

// A link goes to the window's opener; what the player is told waits for the opener's word. One
// that fails, or cannot be started, leaves the link on the clipboard and says so.
TEST(Device, TheToastSaysWhetherTheBrowserOpenedTheLinkAndCopiesItWhenNot) {
    // The openers are program names: the standard commands true and false, which exit with 0 and
    // 1, and a name that is expected not to exist. The logged text is only a beginning to match,
    // so the empty one for true accepts any line.
    struct Case {
        const char* opener;
        const char* toast;
        const char* clipboard;
        const char* logged;
    };
    const std::string link = "https://example.org/busy-day";
    const Case cases[] = {
        {"true", "Opened in your browser", "", ""},
        {"false", "No browser opened: link copied", "https://example.org/busy-day",
         "warning: could not open the link https://example.org/busy-day: false found no browser that would open it (exit status 1)"},
        {"busyday-no-such-opener", "No browser opened: link copied", "https://example.org/busy-day",
         "warning: could not open the link https://example.org/busy-day: busyday-no-such-opener could not be started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        TestGame g;
        g.load(R"({"objects": []})");
        DeviceService& d = *g.game().services().device;
        // Set before the link is opened, as the request goes to the opener in place at that time.
        d.setLinkOpener(c.opener);
        {
            Run::Scope scope(g.run());
            Device::OpenLink(link);
        }
        // The opener runs in real time outside the game's clock, so each round steps a frame and
        // then sleeps 10 ms. With 500 rounds the wait lasts at least 5 seconds before the test
        // gives up on the interim toast.
        for (int i = 0; i < 500 && !d.toasts().empty() && d.toasts().back().text == "Opening your browser"; ++i) {
            g.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // This has to stop the test, since back() on an empty list is undefined.
        ASSERT_FALSE(d.toasts().empty());
        EXPECT_EQ(d.toasts().back().text, c.toast);
        EXPECT_EQ(d.clipboard(), c.clipboard);
        const std::vector<std::string> log = g.takeLog();
        const bool found = std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(c.logged, 0) == 0; });
        EXPECT_TRUE(found) << "expected a line beginning " << c.logged;
    }
}

TEST(Device, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme may be in capitals, but something must follow it. Spaces, line breaks and a
    // leading dash are refused, as are other schemes and an empty text.
    const Case cases[] = {
        {"https://example.org/busy-day", true},
        {"HTTP://example.org", true},
        {Settings::StorePageLink, true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isOpenableLink(c.url), c.opened);
    }
    TestGame g;
    g.load(R"({"objects": []})");
    Run::Scope scope(g.run());
    // Drops what loading may have logged, so that the comparison below sees the refusal alone.
    g.takeLog();
    Device::OpenLink("file:///etc/passwd");
    // A refused link is not recorded among the opened ones.
    EXPECT_TRUE(g.game().services().device->openedLinks().empty());
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{
                               "error: refused to open the link \"file:///etc/passwd\": only http and https addresses are opened"}));
}
