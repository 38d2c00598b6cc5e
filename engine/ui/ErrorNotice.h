#pragma once
// Tells the player, for a few seconds over whatever shows, that a scene could not be loaded
// and the game went back to the menu.
#include <string>

class ErrorNotice {
public:
    void show(const std::string& error, double now);
    // Builds the ImGui window (between ImGui's NewFrame and Render).
    void build(double now) const;

private:
    static constexpr double kSeconds = 8;
    std::string error_;
    double until_ = 0;
};
