#pragma once
// What the window shows when a scene file is refused: the game stays in the scene it was in
// (often an empty one, the loading screen's), so a panel over it says what went wrong in one
// line and offers the way on: back to the main menu, or Quit when the menu itself is what
// could not load. A click on the button, Enter or Escape take it.
#include <imgui.h>

#include <optional>
#include <string>

#include "engine/ui/UiScene.h"

class Sprites;

class ErrorScreen {
public:
    enum class Action { None, BackToMenu, Quit };

    void show(const std::string& scene, const std::string& message);
    bool showing() const { return refused_.has_value(); }
    const std::string& message() const { return refused_->message; }
    const char* buttonLabel() const;
    // The button in a canvas of that extent.
    static LayoutRect button(Vec2 canvas);
    // A click at a layout point or the taking key: what to do (the screen then closes).
    Action click(Vec2 p, Vec2 canvas);
    Action key();
    void paint(ImDrawList* dl, ImFont* font, ImVec2 display, const Sprites& sprites) const;

private:
    Action take();
    struct Refusal {
        std::string scene, message;
    };
    std::optional<Refusal> refused_;
};
