#pragma once
// The advertisement the local ad service shows, as a full-screen placeholder over the game:
// a title, the placement, and a close button. A rewarded video counts down first; when the
// count ends the video is complete, the completion notification fires (in the next UI-event
// step) and the placeholder closes. Closing an interstitial needs only the button (or the
// back key). While it shows, the game's UI takes no pointer input. Closing goes through the
// `close` it is given (the player's input, so a recording sees it).
#include <imgui.h>

#include <functional>

#include "engine/services/LocalAdService.h"
#include "platform/ui/UIRect.h"

class AdScreen {
public:
    static constexpr double kRewardSeconds = 5;
    static constexpr LayoutRect kCloseButton{{1920 - 170, 40}, {120, 120}};

    AdScreen(LocalAdService& ads, std::function<void()> close) : ads_(ads), close_(std::move(close)) {}
    bool covering() const { return ads_.showing().has_value(); }
    // Real seconds since the window started; ends the countdown when it is due.
    void tick(double now);
    // A click in the reference layout: true when it closed the advertisement.
    bool click(Vec2 p);
    bool back();  // the back key: closes an interstitial
    double secondsLeft() const;
    void paint(ImDrawList* dl, ImFont* font, ImVec2 display) const;

private:
    bool closable() const;
    void closeNow();
    LocalAdService& ads_;
    std::function<void()> close_;
    bool tracking_ = false;
    LocalAdService::Shown shown_{};
    double startedAt_ = 0, now_ = 0;
};
