#pragma once
// The advertisement the local ad service shows, as a full-screen placeholder over the game. An
// interstitial closes on any click or key, and by itself after three seconds. A rewarded video
// says what watching it earns and counts down five seconds; when the count ends the video is
// complete, the completion notification fires (in the next UI-event step) and the placeholder
// closes. While it shows, the game's UI takes no pointer or key input, nor for a moment after
// it has gone by itself (a click or key on its way to it was meant for it), and the window holds the
// run's time (a phone pauses the game behind an advertisement). Closing goes through the
// `close` it is given (the player's input, so a recording sees it).
#include <imgui.h>

#include <functional>

#include "engine/services/LocalAdService.h"
#include "engine/ui/UiScene.h"

class Sprites;

class AdScreen {
public:
    static constexpr double kRewardSeconds = 5;
    static constexpr double kInterstitialSeconds = 3;
    // How long after an advertisement has gone a click or key is still taken as meant for it.
    static constexpr double kMeantForIt = 0.6;

    AdScreen(LocalAdService& ads, std::function<void()> close) : ads_(ads), close_(std::move(close)) {}
    bool covering() const { return ads_.showing().has_value(); }
    // A click or key now goes to the advertisement, not the game: it covers it, or it has just
    // gone by itself or by another hand than the player's.
    bool takesInput() const { return covering() || (closedAt_ >= 0 && now_ - closedAt_ < kMeantForIt); }
    // Real seconds since the window started; ends the countdown or the interstitial when due.
    void tick(double now);
    // A click or a key while the advertisement shows: true when it closed it.
    bool dismiss();
    double secondsLeft() const;
    // What the rewarded video on screen earns, in the player's words.
    std::string rewardText() const;
    // The close mark in the top right corner of a canvas (a click anywhere closes, but the mark
    // says so).
    static LayoutRect closeMark(Vec2 canvas) { return {{canvas.x - 170, 40}, {120, 120}}; }
    void paint(ImDrawList* dl, ImFont* font, ImVec2 display, const Sprites& sprites) const;

private:
    bool closable() const;
    void closeNow();
    LocalAdService& ads_;
    std::function<void()> close_;
    bool tracking_ = false;
    LocalAdService::Shown shown_{};
    double startedAt_ = 0, now_ = 0;
    double closedAt_ = -1;  // when the last one went without the player closing it
};
