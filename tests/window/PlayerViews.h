#pragma once
// Views of the play scene as a player meets them, reached by playing the game headless: level 1
// in the house and in the back garden, level 6 driving in the town and nearing home (the house
// from the road), level 7 dancing. For drawing the same frames again and again.
#include <functional>
#include <string>

#include "app/session/Game.h"

struct PlayerView {
    const char* name;
    int level;
    std::function<void(Game&)> reach;  // from the level's start to the view
};

const std::vector<PlayerView>& playerViews();

// Plays `seconds` of the game at 60 frames a second.
void playFor(Game& game, double seconds);
// Level `level` of the play scene, past its opening and its advertisement; false with the
// reason when the scene does not load.
bool startLevel(Game& game, int level, std::string& why);
// Starts the view's level and plays to the view, the camera settled behind the player.
bool reachView(Game& game, const PlayerView& view, std::string& why);
