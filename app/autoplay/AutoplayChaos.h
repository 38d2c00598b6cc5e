#pragma once
// busyday --autoplay --chaos RATE: random player input mixed into the autoplay's, to show that
// a level still ends through its own flow (won, or failed through the level's popup) whatever
// else a player does meanwhile: taps and drags anywhere on the screen, the game's keys, the
// pause key, the window losing the focus for a while, the advertisement's close. It acts in the
// play scene only (the front end is the autoplay's way to the level), one episode at a time,
// RATE episodes a second of play on average. Seeded, a run plays the same every time.
#include <cstdint>
#include <random>
#include <string>

#include "engine/ui/PlayerInput.h"

class Run;

class AutoplayChaos {
public:
    // Keys the chaos never presses: the debug keys that win and lose a level at once, and the
    // exit prompt's yes, which quits.
    static bool spared(Key k) { return k == Key::Digit0 || k == Key::Digit1 || k == Key::Y; }

    AutoplayChaos(Run& run, PlayerInput& input, uint32_t seed, double rate);

    // Before each frame (before the autoplay's own look), with the frame's time.
    void beforeFrame(double dt);
    // "chaos: N episodes mixed in (…)", for the end of the run.
    std::string summary() const;

private:
    enum Kind { Tap, Drag, KeyPress, Pause, FocusLoss, AdClose, Kinds };
    void begin();
    void end();
    void send(InputEvent::Kind kind, Vec2 at = {}, Key key = Key::Escape);
    double uniform(double lo, double hi);
    int between(int lo, int hi);  // lo to hi, both included
    Vec2 anywhere();

    Run& run_;
    PlayerInput& input_;
    std::mt19937 random_;
    double rate_;
    bool busy_ = false;  // an episode is in progress
    Kind kind_ = Tap;
    int framesLeft_ = 0;
    Vec2 at_, to_;
    Key key_ = Key::Escape;
    long long count_[Kinds] = {};
};
