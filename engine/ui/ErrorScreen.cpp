/*
 * Holds at most one refused scene and offers a single way on from it. show stores the refusal,
 * paint draws it, and click and key both end in take, which picks the action and clears the
 * refusal. The scene's name decides between quitting and going back to the menu.
 */
#include "engine/ui/ErrorScreen.h"

#include "engine/ui/UiPainter.h"

namespace {
constexpr const char* kMenu = "Menu";
}

void ErrorScreen::show(const std::string& scene, const std::string& message) { refused_ = Refusal{scene, message}; }

// Tests the same condition as take, so the label and the action must be changed together.
const char* ErrorScreen::buttonLabel() const { return refused_ && refused_->scene == kMenu ? "Quit" : "Back to menu"; }

LayoutRect ErrorScreen::button(Vec2 canvas) { return {{canvas.x / 2 - 260, canvas.y / 2 + 120}, {520, 120}}; }

// The action is chosen before the reset, which discards the scene's name. A second call then gives
// None, so one refusal is answered once.
ErrorScreen::Action ErrorScreen::take() {
    if (!refused_) return Action::None;
    const Action a = refused_->scene == kMenu ? Action::Quit : Action::BackToMenu;
    refused_.reset();
    return a;
}

ErrorScreen::Action ErrorScreen::click(Vec2 p, Vec2 canvas) { return showing() && button(canvas).contains(p) ? take() : Action::None; }

ErrorScreen::Action ErrorScreen::key() { return take(); }

void ErrorScreen::paint(ImDrawList* dl, ImFont* font, ImVec2 display, const Sprites& sprites) const {
    if (!refused_) return;
    const LayoutFit fit = LayoutFit::of(display.x, display.y);
    auto at = [&](Vec2 p) {
        Vec2 w = fit.toWindow(p);
        return ImVec2{w.x, w.y};
    };
    const Vec2 c = fit.canvas * 0.5f;
    dl->AddRectFilled({0, 0}, display, IM_COL32(20, 24, 34, 250));
    UiPainter::paintText(dl, font, ("Scene \"" + refused_->scene + "\" could not be loaded").c_str(), 64 * fit.scale,
                         at(c + Vec2{-800, -260}), at(c + Vec2{800, -160}), IM_COL32(255, 255, 255, 255));
    UiPainter::paintText(dl, font, refused_->message.c_str(), 36 * fit.scale, at(c + Vec2{-800, -140}), at(c + Vec2{800, 80}),
                         IM_COL32(255, 200, 140, 255));
    // The same rectangle that click tests, so the drawn button and the clickable area agree as
    // long as click is given this canvas.
    const LayoutRect b = button(fit.canvas);
    sprites.draw(dl, "button", at(b.min), at(b.max()), {0.98f, 0.62f, 0.25f, 1}, font);
    UiPainter::paintText(dl, font, buttonLabel(), 52 * fit.scale, at(b.min), at(b.max()), IM_COL32(255, 255, 255, 255));
}
