/*
 * Runs Dear ImGui over an SDL window and its OpenGL context, from context and fonts to drawing.
 * Events go to handle as they come, and a frame is beginFrame, the code that builds windows, then
 * endFrame. The font kept in font_ is the large one for callers, while ImGui's own windows use the
 * default font set beside it.
 */
#include "engine/ui/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include "engine/render/Gl.h"
#include "engine/ui/UiFont.h"

namespace {
constexpr float kOverlayPixels = 16;  // ImGui's own windows (the debug overlay)
}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    io.LogFilename = nullptr;
    if (const char* path = uiFontFile()) {
        font_ = io.Fonts->AddFontFromFileTTF(path, kUiFontPixels, nullptr, uiGlyphRanges());
        // ImGui falls back on the first font added when FontDefault is null, which here would be
        // the large one, so the small one is named.
        if (font_) io.FontDefault = io.Fonts->AddFontFromFileTTF(path, kOverlayPixels, nullptr, uiGlyphRanges());
    }
    // Also reached when a path was found but no font came of it.
    if (!font_) {
        ImFontConfig config;
        config.SizePixels = 26;
        font_ = io.Fonts->AddFontDefault(&config);
        io.FontDefault = io.Fonts->AddFontDefault();
    }
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init(gl::kGlslVersion);
}

ImGuiLayer::~ImGuiLayer() {
    // The back ends go before the context they keep their state in.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool ImGuiLayer::handle(const SDL_Event& e) {
    // ImGui gets the event whatever is returned. The Want flags below were worked out at the last
    // NewFrame.
    ImGui_ImplSDL2_ProcessEvent(&e);
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void ImGuiLayer::beginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::endFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}
