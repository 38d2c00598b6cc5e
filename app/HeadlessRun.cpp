/*
 * Drives a game without a window, either on its own flow at a fixed frame time or from a
 * recording. Both ways build a Game, add a stage that prints scene changes, load the first scene
 * and then step frames until a count, a quit request or the end of the recording. replayOptions
 * has to shape the options before the Game is built from them; replayInputs feeds in one recorded
 * frame and hands back its frame time.
 */
#include "app/HeadlessRun.h"

#include <cstdio>

#include "platform/run/Run.h"

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr long long kMenuFrames = 60;  // a second of the menu, so its start-up shows in the log

// Prints "scene NAME" as a scene takes over, before the new scene's own lines.
class SceneChangePrinter : public FrameStage {
public:
    void sceneChanged() override { std::fprintf(stderr, "scene %s\n", Run::current().scene().name().c_str()); }
};

bool loadFirst(Game& game, const std::string& scene) {
    std::string err;
    if (game.engine().loadScene(scene, &err)) return true;
    if (!game.options().echoLog) std::fprintf(stderr, "busyday: %s\n", err.c_str());  // else the log has said it
    return false;
}
}  // namespace

int runHeadless(const GameOptions& options, const std::string& firstScene, long long frames, const std::string& recordTo) {
    SceneChangePrinter printer;  // declared first: the engine that calls it goes before it
    Game game(options);
    game.engine().addStage(&printer);
    std::string why;
    if (!recordTo.empty() && !game.startRecording(recordTo, firstScene, why)) {
        std::fprintf(stderr, "busyday: no recording: %s\n", why.c_str());
        return 2;
    }
    if (!loadFirst(game, firstScene)) {
        game.sayWhereSaved(false);
        return 2;
    }
    long long menuFrames = 0;
    const long long total = frames >= 0 ? frames : kHeadlessFrameCap;
    for (long long i = 0; i < total && !game.services().device->quitRequested(); ++i) {
        game.frame(kFrameTime);
        // Counted after the frame and not reset when the scene changes, so 60 menu frames in total
        // end an open run. A run with a given count goes on past the menu.
        if (frames < 0 && game.run().scene().name() == "Menu" && ++menuFrames >= kMenuFrames) break;
    }
    return game.finishRecording() ? 0 : 1;
}

GameOptions replayOptions(const RecordingStart& start, GameOptions base) {
    if (start.version != BUSYDAY_VERSION)
        std::fprintf(stderr, "busyday: the recording comes from version %s of the game, this is %s: the replay may go another way\n",
                     start.version.c_str(), BUSYDAY_VERSION);
    // The folders a file names are not searched on its word: the one who replays it names them.
    if (!start.sceneFolders.empty() && base.sceneFolders.empty()) {
        std::string folders;
        for (const std::string& f : start.sceneFolders) folders += " " + f;
        std::fprintf(stderr, "busyday: the run was recorded with --scenes%s; give them to --scenes to replay it with them\n",
                     folders.c_str());
    }
    base.seed = start.seed;
    base.rewardedAvailable = start.rewardedAvailable;
    base.interstitialGap = start.interstitialGap;
    base.debugKeys = start.debugKeys;
    base.dataDir.clear();
    return base;
}

double replayInputs(Game& game, const RecordedFrame& frame) {
    for (const InputEvent& e : frame.inputs) game.input().apply(e);
    return frame.dt;
}

int replayHeadless(RecordingReader& recording, const GameOptions& options) {
    SceneChangePrinter printer;
    Game game(options);
    game.engine().addStage(&printer);
    game.restoreProgress(recording.start());
    if (!loadFirst(game, recording.start().firstScene)) return 2;
    RecordedFrame frame;
    std::string error;
    for (long long i = 0; recording.next(frame, error); ++i) {
        // Tested only once a further frame has been read, so a quit during the last recorded frame
        // is no divergence. Of 100 frames, a quit in index 98 is reported at frame 99; one in
        // index 99 ends the replay with 0.
        if (game.services().device->quitRequested()) {
            std::fprintf(stderr, "busyday: the game asked to quit at frame %lld of the %lld recorded: the replay went another way\n", i,
                         recording.frames());
            return 1;
        }
        game.frame(replayInputs(game, frame));
    }
    // The loop ends alike at the recording's end and on a read failure; the error text tells them
    // apart.
    if (error.empty()) return 0;
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
}
