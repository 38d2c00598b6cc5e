// Device requests headless: recorded, with one log line for each outward one, and links
// limited to web addresses.
#include <gtest/gtest.h>

#include "platform/services/Device.h"
#include "platform/services/Settings.h"
#include "tests/support/TestGame.h"

// Sends requests through the static Device calls and reads them back from the headless service,
// which records them instead of acting on them. The second test covers the filter that OpenLink
// applies to addresses.
TEST(Device, RequestsAreRecordedAndOutwardOnesLogged) {
    TestGame g;
    g.load(R"({"objects": []})");
    // A reference to the live service, so the checks after the calls see their effects.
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
    // A second request to quit changes nothing and logs nothing: the expected log has one quit
    // line.
    Device::Quit();
    EXPECT_EQ(std::string(orientationName(d.orientation())), "portrait");
    EXPECT_TRUE(d.touchesAsMouse());
    EXPECT_FALSE(d.cursorVisible());
    EXPECT_TRUE(d.cursorLocked());
    EXPECT_TRUE(d.quitRequested());
    EXPECT_EQ(d.openedLinks(), (std::vector<std::string>{Settings::StorePageLink}));
    const std::string shared = std::string("Hi Guys Download This Game At ") + Settings::StorePageLink;
    EXPECT_EQ(d.clipboard(), shared);
    // Only the link, the share and the quit are logged, in call order; orientation, touch and
    // cursor requests leave no line.
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{std::string("opening link ") + Settings::StorePageLink,
                                                     "copied to the clipboard: " + shared, "quit requested"}));
}

TEST(Device, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme matches in either case and needs something after it. Spaces and line breaks are
    // refused anywhere, and so is anything in front of the scheme.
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
    g.takeLog();
    Device::OpenLink("file:///etc/passwd");
    // A refused link is not recorded as opened; it leaves only the error line.
    EXPECT_TRUE(g.game().services().device->openedLinks().empty());
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{
                               "error: refused to open the link \"file:///etc/passwd\": only http and https addresses are opened"}));
}
