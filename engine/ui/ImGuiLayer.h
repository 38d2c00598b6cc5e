#pragma once
// Dear ImGui in the window: its context, the SDL2 and OpenGL 3 back ends that ship inside the
// Debian libimgui, and the game's font (DejaVu Sans Bold when installed, else ImGui's own).
struct SDL_Window;
union SDL_Event;
struct ImFont;

class ImGuiLayer {
public:
    ImGuiLayer(SDL_Window* window, void* glContext);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // True when ImGui's own windows (the debug overlay) want this mouse or key event.
    bool handle(const SDL_Event& e);
    void beginFrame();
    void endFrame();  // draws everything built since beginFrame
    ImFont* font() const { return font_; }

private:
    ImFont* font_ = nullptr;
};
