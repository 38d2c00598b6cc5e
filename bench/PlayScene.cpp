/*
 * Stores the level choice inside the run's scope before loading the scene, then advances the game
 * in fixed steps of 1/60 second.
 */
#include "bench/PlayScene.h"

#include <stdexcept>
#include <string>

#include "platform/services/ProgressStore.h"

void openPlayScene(Game& game, int frames) {
    {
        Run::Scope s(game.run());
        ProgressStore::SetInt("openlevel", 1);
        ProgressStore::SetInt("key", 1);
    }
    std::string error;
    if (!game.engine().loadScene("1", &error)) throw std::runtime_error(error);
    for (int i = 0; i < frames; ++i) game.frame(1.0 / 60);
}
