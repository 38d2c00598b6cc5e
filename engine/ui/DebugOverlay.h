#pragma once
// The debug overlay (F1): frame time, objects, what was drawn, the scene, the active
// checkpoint (the active object tagged "CP"), the current objective (the level manager's
// ObjectiveName, read by name through its field table, so the engine needs no game header)
// and the time scale.
#include <string>

class Run;

struct OverlayFacts {
    std::string scene;
    size_t objects = 0;
    size_t drawn = 0;
    int drawCalls = 0;
    std::string checkpoint;  // "" when none
    std::string objective;   // "" when no level manager runs
    float timeScale = 1;
};

class DebugOverlay {
public:
    static OverlayFacts factsOf(const Run& run);

    void toggle() { shown_ = !shown_; }
    bool shown() const { return shown_; }
    // Real seconds of the last frame, averaged over about half a second for reading.
    void frameTime(float seconds);
    // Builds the ImGui window (between ImGui's NewFrame and Render).
    void build(const OverlayFacts& f) const;

private:
    bool shown_ = false;
    float smoothed_ = 0;
};
