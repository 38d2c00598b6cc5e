#pragma once
// Captions for the sound cues, for a player who cannot hear them: while the setting is on, each
// cue the game plays (the right and the wrong answer, a level won or lost, a task done) shows
// as a line at the bottom of the screen for kSeconds, the newest lowest, kShown at most.
#include <imgui.h>

#include <string>
#include <vector>

#include "engine/ui/UiScene.h"

class Captions {
public:
    static constexpr double kSeconds = 2.5;
    static constexpr size_t kShown = 3;
    static constexpr float kFontSize = 40;  // layout units

    // The caption of a cue's clip; null for a clip that has none (the music, a click).
    static const char* captionOf(const std::string& clip);

    // The one-shots played so far (the run's audio records them in order): the new ones since
    // the last call are captioned at `now` when `on`.
    void follow(const std::vector<std::string>& oneShots, bool on, double now);
    // The captions showing at `now`, the oldest first.
    std::vector<std::string> showing(double now) const;
    void paint(ImDrawList* dl, ImFont* font, const LayoutFit& fit, double now) const;

private:
    struct Shown {
        std::string text;
        double at;
    };
    size_t seen_ = 0;
    std::vector<Shown> shown_;
};
