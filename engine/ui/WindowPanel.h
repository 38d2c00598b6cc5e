#pragma once
// A developer's panel the window draws over the game (the live reload's error line, the
// inspector), beside the debug overlay. The window hands it each event before the game sees it.
#include <SDL.h>
#include <imgui.h>

class WindowPanel {
public:
    virtual ~WindowPanel() = default;
    // True when the panel took the event: the game does not see it. `imguiWants`: a window of
    // ImGui's is under the pointer or has the keyboard.
    virtual bool handle(const SDL_Event&, bool /*imguiWants*/) { return false; }
    // Inside the window's ImGui frame, after the game's UI.
    virtual void paint(ImDrawList* dl, ImFont* font, ImVec2 display) = 0;
};
