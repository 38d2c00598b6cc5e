#pragma once
// In a browser, what the page's tests ask a window run: the scene (and whether the game is in
// the background), where a button would be clicked or tapped (in the canvas's CSS pixels),
// where a widget is drawn and whether it shows, the advertisement's close mark, a key of the
// saved progress (set first when a value is given, as a playtest's store line sets it), where
// the player stands, and what the shown vehicle controls ask of the car. The tests then click
// and tap through the browser itself, as a player does. The page calls busyday_probe("scene" |
// "point TARGET" | "rect TARGET" | "ad" | "store KEY [VALUE]" | "player" | "drive"), which
// answers in JSON (app/PageProbeWeb.cpp; the desktop build has no page to answer).
#include "app/playtest/WindowScript.h"

class PageProbe {
public:
    explicit PageProbe(WindowScript::Host& host);  // answers for this run while it lives
    ~PageProbe();
    PageProbe(const PageProbe&) = delete;
    PageProbe& operator=(const PageProbe&) = delete;
};
