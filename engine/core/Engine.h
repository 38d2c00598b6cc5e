#pragma once
// The engine: owns one run of the game and drives it frame by frame in the fixed order
//   1 pending scene load   2 input   3 physics steps   4 UI events   5 first runs, per frame
//   6 delayed calls   7 sequences   8 agents walk, late per frame, drawing   9 end of frame
// Back ends (physics, UI, navigation, drawing) plug in as FrameStage hooks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneLibrary.h"
#include "platform/run/Run.h"

// A back end's part of the frame.
class FrameStage {
public:
    virtual ~FrameStage() = default;
    virtual void sceneChanged() {}
    // A scene file was refused: its name and the one-line reason (the message names file,
    // object, field). The current scene stays, unless the refuge scene is on its way.
    virtual void sceneRefused(const std::string&, const std::string&) {}
    virtual void input() {}             // step 2, after the keyboard is read
    virtual void physicsStep(float) {}  // step 3, once per fixed step, after per-step calls
    virtual void uiEvents() {}          // step 4
    virtual void moveAgents(float) {}   // step 8, before late per-frame calls, with the scaled frame time
    virtual void draw() {}              // step 8, after late per-frame calls
};

class Engine : public SceneFactory {
public:
    Engine(const ComponentRegistry& types, std::vector<std::string> sceneFolders);
    ~Engine() override;

    Run& run() { return run_; }
    SceneLibrary& library() { return library_; }
    void addStage(FrameStage* s) { stages_.push_back(s); }
    // Where a refused background load takes the game: the loading screen that waits for it
    // would wait for ever. Empty: it stays.
    void setRefugeScene(std::string name) { refuge_ = std::move(name); }

    // Loads a scene at once (start-up and tests). Returns false with the message when refused;
    // the current scene then stays.
    bool loadScene(const std::string& name, std::string* error = nullptr);
    void frame(double realDeltaSeconds);

    // SceneFactory
    SceneObject* instantiate(const Template& t, SceneObject* parent, Vec3 position, Quat rotation) override;
    std::shared_ptr<const BackgroundLoad> loadInBackground(const std::string& scene) override;
    Data sceneData(const std::string& scene, std::string& error) override;

    // A background load completes after this many frames (progress rises by frames, so a
    // headless run replays exactly whatever the disk does).
    static constexpr int kBackgroundFrames = 10;

private:
    struct Background;
    bool activate(const ParsedScene& parsed, std::string* error);
    void advanceBackgroundLoads();

    Run run_;
    SceneLibrary library_;
    std::vector<FrameStage*> stages_;
    std::vector<std::unique_ptr<Background>> background_;
    std::string refuge_;
};
