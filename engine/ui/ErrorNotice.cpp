/*
 * Keeps one error text with the time it expires, and draws it until then. A second error replaces
 * the first and starts the eight seconds again. Both calls must be given times from the same
 * clock.
 */
#include "engine/ui/ErrorNotice.h"

#include <imgui.h>

void ErrorNotice::show(const std::string& error, double now) {
    error_ = error;
    until_ = now + kSeconds;
}

void ErrorNotice::build(double now) const {
    if (now >= until_) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The pivot is the window's bottom centre, so longer text grows upwards from 20 pixels above
    // the edge.
    ImGui::SetNextWindowPos({display.x * 0.5f, display.y - 20}, ImGuiCond_Always, {0.5f, 1.0f});
    ImGui::SetNextWindowSizeConstraints({0, 0}, {display.x * 0.8f, display.y * 0.5f});
    ImGui::SetNextWindowBgAlpha(0.85f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("scene refused", nullptr, flags)) {
        ImGui::PushTextWrapPos(display.x * 0.8f - 20);
        ImGui::TextUnformatted("This part of the game could not be loaded, so it went back to the menu.");
        // Passed through "%s" so a percent sign in the error is not read as a format.
        ImGui::TextDisabled("%s", error_.c_str());
        ImGui::PopTextWrapPos();
    }
    ImGui::End();
}
