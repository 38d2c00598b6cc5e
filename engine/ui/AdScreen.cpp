#include "engine/ui/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/SpriteArt.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiScene.h"

void AdScreen::tick(double now) {
    now_ = now;
    const auto& showing = ads_.showing();
    if (!showing) {
        tracking_ = false;
        return;
    }
    // A new advertisement (or another one shown over it) starts its own count.
    if (!tracking_ || showing->rewarded != shown_.rewarded || showing->placement != shown_.placement) {
        tracking_ = true;
        shown_ = *showing;
        startedAt_ = now;
    }
    if (shown_.rewarded && now - startedAt_ >= kRewardSeconds) closeNow();
}

void AdScreen::closeNow() {
    tracking_ = false;
    close_();
}

double AdScreen::secondsLeft() const {
    if (!tracking_ || !shown_.rewarded) return 0;
    return std::max(0.0, kRewardSeconds - (now_ - startedAt_));
}

bool AdScreen::closable() const { return covering() && !shown_.rewarded; }

bool AdScreen::click(Vec2 p) {
    if (!closable() || !kCloseButton.contains(p)) return false;
    closeNow();
    return true;
}

bool AdScreen::back() {
    if (!closable()) return false;
    closeNow();
    return true;
}

void AdScreen::paint(ImDrawList* dl, ImFont* font, ImVec2 display) const {
    if (!covering()) return;
    const LayoutFit fit = LayoutFit::of(display.x, display.y);
    dl->AddRectFilled({0, 0}, display, IM_COL32(24, 28, 40, 255));
    auto box = [&](LayoutRect r) {
        Vec2 a = fit.toWindow(r.min), b = fit.toWindow(r.max());
        return std::pair<ImVec2, ImVec2>{{a.x, a.y}, {b.x, b.y}};
    };
    auto [bannerMin, bannerMax] = box({{360, 300}, {1200, 480}});
    dl->AddRectFilled(bannerMin, bannerMax, IM_COL32(250, 196, 40, 255), 30 * fit.scale);
    const LocalAdService::Shown& shown = *ads_.showing();
    UiPainter::paintText(dl, font, shown.rewarded ? "Rewarded video" : "Advertisement", 110 * fit.scale, bannerMin,
                         {bannerMax.x, bannerMin.y + (bannerMax.y - bannerMin.y) * 0.6f}, IM_COL32(30, 30, 30, 255));
    char line[64];
    std::snprintf(line, sizeof line, "placement %d", shown.placement);
    UiPainter::paintText(dl, font, line, 48 * fit.scale, {bannerMin.x, bannerMin.y + (bannerMax.y - bannerMin.y) * 0.55f}, bannerMax,
                         IM_COL32(60, 50, 20, 255));
    if (shown.rewarded) {
        std::snprintf(line, sizeof line, "Reward in %d s", static_cast<int>(std::ceil(secondsLeft())));
        auto [a, b] = box({{660, 840}, {600, 100}});
        UiPainter::paintText(dl, font, line, 56 * fit.scale, a, b, IM_COL32(230, 230, 230, 255));
    } else {
        auto [a, b] = box(kCloseButton);
        dl->AddCircleFilled({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}, (b.x - a.x) * 0.5f, IM_COL32(80, 80, 90, 255), 40);
        SpriteArt::draw(dl, "close", {a.x + (b.x - a.x) * 0.25f, a.y + (b.y - a.y) * 0.25f},
                        {b.x - (b.x - a.x) * 0.25f, b.y - (b.y - a.y) * 0.25f}, {1, 1, 1, 1}, font);
    }
}
