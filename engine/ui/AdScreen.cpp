/*
 * Follows the advertisement that the ad service shows, times it and draws its placeholder. tick
 * must run regularly: it notices a new advertisement, stores the time that secondsLeft and
 * takesInput work with, and closes the advertisement when its time is up. Both the timed close and
 * the player's dismiss go through closeNow, but only the timed one sets closedAt_, which holds
 * input back for a moment. paint reads this state and changes nothing.
 */
#include "engine/ui/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/UiPainter.h"
#include "engine/ui/UiScene.h"

void AdScreen::tick(double now) {
    now_ = now;
    const auto& showing = ads_.showing();
    if (!showing) {
        // Still tracking here means that the advertisement went without closeNow, so the short
        // hold on input starts now. After dismiss tracking_ is already false, and the game gets
        // input again at once.
        if (tracking_) closedAt_ = now;
        tracking_ = false;
        return;
    }
    // A new advertisement (or another one shown over it) starts its own count.
    if (!tracking_ || showing->rewarded != shown_.rewarded || showing->placement != shown_.placement) {
        tracking_ = true;
        shown_ = *showing;
        startedAt_ = now;
    }
    if (now - startedAt_ >= (shown_.rewarded ? kRewardSeconds : kInterstitialSeconds)) {
        closeNow();
        closedAt_ = now;
    }
}

void AdScreen::closeNow() {
    // Cleared before the callback, so that the next tick does not take this close for one that
    // came from elsewhere.
    tracking_ = false;
    close_();
}

// Counts from the time of the last tick, not from the moment of the call. A rewarded video started
// at 10 has 2.5 seconds left when the last tick was at 12.5.
double AdScreen::secondsLeft() const {
    if (!tracking_) return 0;
    return std::max(0.0, (shown_.rewarded ? kRewardSeconds : kInterstitialSeconds) - (now_ - startedAt_));
}

bool AdScreen::closable() const { return covering() && !ads_.showing()->rewarded; }

// False means that nothing was closed: no advertisement shows, or it is a rewarded video, which a
// click or key does not end.
bool AdScreen::dismiss() {
    if (!closable()) return false;
    closeNow();
    return true;
}

std::string AdScreen::rewardText() const {
    // Whoever listens for a completed video (the fail popup's skip) is what it earns.
    return ads_.subscriptions() > 0 ? "Watch it to the end to skip to the next level" : "This video earns no reward";
}

void AdScreen::paint(ImDrawList* dl, ImFont* font, ImVec2 display, const Sprites& sprites) const {
    if (!covering()) return;
    const LayoutFit fit = LayoutFit::of(display.x, display.y);
    // Added to positions given for the reference box, this keeps the panel in the middle when the
    // canvas is larger than that box.
    const Vec2 middle = (fit.canvas - UIRect::kReferenceSize) * 0.5f;  // the reference box, centred
    dl->AddRectFilled({0, 0}, display, IM_COL32(24, 28, 40, 255));
    auto box = [&](LayoutRect r) {
        Vec2 a = fit.toWindow(r.min), b = fit.toWindow(r.max());
        return std::pair<ImVec2, ImVec2>{{a.x, a.y}, {b.x, b.y}};
    };
    auto [bannerMin, bannerMax] = box({middle + Vec2{360, 300}, {1200, 480}});
    dl->AddRectFilled(bannerMin, bannerMax, IM_COL32(250, 196, 40, 255), 30 * fit.scale);
    const LocalAdService::Shown& shown = *ads_.showing();
    UiPainter::paintText(dl, font, shown.rewarded ? "Rewarded video" : "Advertisement", 110 * fit.scale, bannerMin,
                         {bannerMax.x, bannerMin.y + (bannerMax.y - bannerMin.y) * 0.6f}, IM_COL32(30, 30, 30, 255));
    char line[64];
    std::snprintf(line, sizeof line, "placement %d", shown.placement);
    UiPainter::paintText(dl, font, line, 48 * fit.scale, {bannerMin.x, bannerMin.y + (bannerMax.y - bannerMin.y) * 0.55f}, bannerMax,
                         IM_COL32(60, 50, 20, 255));
    // Rounded up, so 2.1 seconds left reads as 3 and 0 appears only when the time is used up.
    const int left = static_cast<int>(std::ceil(secondsLeft()));
    if (shown.rewarded) {
        auto [ra, rb] = box({middle + Vec2{260, 800}, {1400, 80}});
        UiPainter::paintText(dl, font, rewardText().c_str(), 52 * fit.scale, ra, rb, IM_COL32(255, 220, 120, 255));
        std::snprintf(line, sizeof line, "Reward in %d s", left);
        auto [a, b] = box({middle + Vec2{660, 900}, {600, 100}});
        UiPainter::paintText(dl, font, line, 56 * fit.scale, a, b, IM_COL32(230, 230, 230, 255));
    } else {
        std::snprintf(line, sizeof line, "Click or press a key to close (%d s)", left);
        auto [ta, tb] = box({middle + Vec2{360, 860}, {1200, 100}});
        UiPainter::paintText(dl, font, line, 48 * fit.scale, ta, tb, IM_COL32(230, 230, 230, 255));
        // Placed from the canvas edge and not from the centred box, so that the mark stays in the
        // window's corner.
        auto [a, b] = box(closeMark(fit.canvas));
        dl->AddCircleFilled({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, (b.x - a.x) * 0.5f, IM_COL32(80, 80, 90, 255), 40);
        // The sprite is inset by a quarter on each side and so fills the middle half of the
        // circle's box.
        sprites.draw(dl, "close", {a.x + (b.x - a.x) * 0.25f, a.y + (b.y - a.y) * 0.25f},
                     {b.x - (b.x - a.x) * 0.25f, b.y - (b.y - a.y) * 0.25f}, {1, 1, 1, 1}, font);
    }
}
