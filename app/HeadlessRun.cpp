#include "app/HeadlessRun.h"

#include <cstdio>

#include "platform/core/Run.h"

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr long long kMenuFrames = 60;  // a second of the menu, so its start-up shows in the log

// Prints "scene NAME" as a scene takes over, before the new scene's own lines.
class SceneChangePrinter : public FrameStage {
public:
    void sceneChanged() override { std::fprintf(stderr, "scene %s\n", Run::current().sceneName.c_str()); }
};
}  // namespace

int runHeadless(const GameOptions& options, const std::string& firstScene, long long frames) {
    SceneChangePrinter printer;  // declared first: the engine that calls it goes before it
    Game game(options);
    game.engine().addStage(&printer);
    std::string err;
    if (!game.engine().loadScene(firstScene, &err)) {
        std::fprintf(stderr, "busyday: %s\n", err.c_str());
        return 2;
    }
    long long menuFrames = 0;
    const long long total = frames >= 0 ? frames : kHeadlessFrameCap;
    for (long long i = 0; i < total && !game.services().device->quitRequested(); ++i) {
        game.frame(kFrameTime);
        if (frames < 0 && game.run().sceneName == "Menu" && ++menuFrames >= kMenuFrames) break;
    }
    return 0;
}
