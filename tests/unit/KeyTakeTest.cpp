// A key taken on its way down belongs to the taker until it is up again: nobody else sees it
// held or released, and its next press is anyone's.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Input.h"
#include "platform/run/Run.h"

TEST(Keys, ATakenPressIsHiddenFromOthersUntilItsKeyIsUp) {
    ::Run run;
    ::Run::Scope scope(run);
    auto frame = [&](std::optional<bool> down) {
        if (down) run.input().queueKey(Key::Digit1, *down);
        run.input().read();
    };
    frame(true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Digit1)) << "before the take, the press is anyone's";
    EXPECT_TRUE(Input::TakeKeyDown(Key::Digit1));
    EXPECT_FALSE(Input::TakeKeyDown(Key::Digit1)) << "a press is taken once";
    EXPECT_FALSE(Input::GetKeyDown(Key::Digit1));
    EXPECT_FALSE(Input::GetKey(Key::Digit1));
    frame(std::nullopt);
    EXPECT_FALSE(Input::GetKey(Key::Digit1));
    EXPECT_FALSE(Input::TakeKeyDown(Key::Digit1)) << "held is not down";
    frame(false);
    EXPECT_FALSE(Input::GetKeyUp(Key::Digit1)) << "its release is the taker's";
    frame(true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Digit1)) << "the next press is anyone's again";
    EXPECT_TRUE(Input::GetKey(Key::Digit1));
    frame(false);
    EXPECT_TRUE(Input::GetKeyUp(Key::Digit1));
}

// A key that comes in held without its press (the press closed an advertisement) is held for
// everyone, but neither goes down nor, later, up: its press and release reached something else.
TEST(Keys, AKeyHeldWithoutItsPressIsHeldButNeverDownOrUp) {
    ::Run run;
    ::Run::Scope scope(run);
    run.input().queueHeldWithoutPress(Key::W);
    run.input().read();
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyDown(Key::W));
    EXPECT_FALSE(Input::TakeKeyDown(Key::W));
    run.input().read();
    EXPECT_TRUE(Input::GetKey(Key::W)) << "held on";
    run.input().queueKey(Key::W, false);
    run.input().read();
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_FALSE(Input::GetKeyUp(Key::W));
    run.input().queueKey(Key::W, true);
    run.input().read();
    EXPECT_TRUE(Input::GetKeyDown(Key::W)) << "the next press is a press";
    run.input().queueKey(Key::W, false);
    run.input().read();
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
}
