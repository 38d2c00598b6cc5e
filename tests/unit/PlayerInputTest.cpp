// The player's inputs reach the run through one path, and only those that change something
// are seen by its watcher (the recorder): a key already down, a move without a drag, an
// advertisement already gone change nothing.
#include <gtest/gtest.h>

#include "engine/ui/PlayerInput.h"
#include "platform/run/Run.h"

namespace {
InputEvent event(InputEvent::Kind kind, Key key = Key::Escape) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}
}  // namespace

TEST(PlayerInput, OnlyInputsThatChangeSomethingAreWatchedAndLosingFocusLetsKeysGo) {
    ::Run run;
    LocalAdService ads;
    DeviceService device;
    PlayerInput input(run, ads, device);
    std::vector<InputEvent> seen;
    input.watch([&](const InputEvent& e) { seen.push_back(e); });

    input.apply(event(InputEvent::Kind::KeyDown, Key::W));
    input.apply(event(InputEvent::Kind::KeyDown, Key::W));
    input.apply(event(InputEvent::Kind::KeyUp, Key::A));
    input.apply(event(InputEvent::Kind::PointerMove));
    input.apply(event(InputEvent::Kind::PointerCancel));
    input.apply(event(InputEvent::Kind::AdClosed));
    EXPECT_EQ(seen, std::vector<InputEvent>{event(InputEvent::Kind::KeyDown, Key::W)});
    run.input().read();
    EXPECT_TRUE(run.input().down(Key::W));

    input.apply(event(InputEvent::Kind::FocusLost));
    input.apply(event(InputEvent::Kind::FocusLost));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen.back(), event(InputEvent::Kind::FocusLost));
    run.input().read();
    EXPECT_TRUE(run.input().up(Key::W));
    EXPECT_TRUE(device.inBackground());
    input.apply(event(InputEvent::Kind::FocusGained));
    input.apply(event(InputEvent::Kind::FocusGained));
    EXPECT_FALSE(device.inBackground());
    EXPECT_EQ(seen.size(), 3u) << "back once";
    seen.pop_back();

    ads.showInterstitial(1);
    input.apply(event(InputEvent::Kind::AdClosed));
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(seen.back(), event(InputEvent::Kind::AdClosed));

    // A key whose press closed the advertisement comes in held: once, and it is held.
    input.apply(event(InputEvent::Kind::KeyHeld, Key::S));
    input.apply(event(InputEvent::Kind::KeyHeld, Key::S));
    input.apply(event(InputEvent::Kind::KeyDown, Key::S));
    EXPECT_EQ(seen.back(), event(InputEvent::Kind::KeyHeld, Key::S));
    run.input().read();
    EXPECT_TRUE(run.input().held(Key::S));
    EXPECT_FALSE(run.input().down(Key::S));
}
