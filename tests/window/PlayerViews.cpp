/*
 * Brings a game to a repeatable point of play by feeding it stored progress, input events and
 * fixed time steps. reachView runs startLevel, then the view's own reach step, then a settling
 * time. The order matters, as reach acts on the level startLevel has loaded.
 */
#include "tests/window/PlayerViews.h"

#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "platform/services/ProgressStore.h"

namespace {
constexpr double kFrame = 1.0 / 60;

void key(Game& game, Key k, bool down) {
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.key = k;
    game.input().apply(e);
}
}  // namespace

// A part frame is dropped: 0.04 seconds is 2.4 frames, so 2 are played.
void playFor(Game& game, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) game.frame(kFrame);
}

bool startLevel(Game& game, int level, std::string& why) {
    {
        // Stored before loadScene, so the chosen level is already there when the scene loads.
        Run::Scope s(game.run());
        ProgressStore::SetInt("openlevel", 12);
        ProgressStore::SetInt("key", level);
    }
    if (!game.engine().loadScene("1", &why)) return false;
    playFor(game, 2);
    {
        Run::Scope s(game.run());
        LevelManager::instanceLM.get()->gameManager->StartOK();
    }
    playFor(game, 0.1);
    // The advertisement between the opening and play, closed as a player does.
    InputEvent close;
    close.kind = InputEvent::Kind::AdClosed;
    game.input().apply(close);
    playFor(game, 1);
    return true;
}

bool reachView(Game& game, const PlayerView& view, std::string& why) {
    if (!startLevel(game, view.level, why)) return false;
    view.reach(game);
    playFor(game, 1.5);
    return true;
}

// The list is built on the first call and kept, so the reference outlives the call.
const std::vector<PlayerView>& playerViews() {
    static const std::vector<PlayerView> views{
        {"house", 1, [](Game&) {}},
        {"garden", 1,
         [](Game& game) {
             Run::Scope s(game.run());
             if (SceneObject* player = FindWithTag("Player"))
                 player->setPositionAndRotation({0, 0, 10.5f}, Quat::euler({0, 20, 0}));
         }},
        {"town", 6,
         [](Game& game) {
             // No KeyUp follows, so W stays down through reachView's 1.5 seconds too: 4.5 seconds
             // in all.
             key(game, Key::W, true);
             playFor(game, 3);
         }},
        // Nearing home, the house and the garden ahead: the most shapes a driving view meets.
        {"home", 6,
         [](Game& game) {
             key(game, Key::W, true);
             playFor(game, 6);
         }},
        {"dance", 7, [](Game&) {}},
    };
    return views;
}
