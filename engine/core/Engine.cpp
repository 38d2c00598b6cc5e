#include "engine/core/Engine.h"

#include <future>

#include "engine/core/Threads.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SceneResolver.h"
#include "platform/core/Time.h"

struct Engine::Background {
    std::shared_ptr<BackgroundLoad> state;
    std::future<ParsedScene> parsed;
    int frames = 0;
};

namespace {
Engine* engineOf(Run& r) { return static_cast<Engine*>(r.requests().factory()); }
}  // namespace

Engine::Engine(const ComponentRegistry& types, std::vector<std::string> sceneFolders)
    : library_(types, std::move(sceneFolders)) {
    run_.requests().setFactory(this);
    SceneResolver::templateLookup = [](Run& r, const std::string& name) {
        Engine* e = engineOf(r);
        return e ? e->library().findTemplate(name) : Template{};
    };
}

Engine::~Engine() {
    for (auto& b : background_)
        if (b->parsed.valid()) b->parsed.wait();
    Run::Scope scope(run_);
    run_.lifecycle().clearScene();
}

bool Engine::loadScene(const std::string& name, std::string* error) {
    Run::Scope scope(run_);
    return activate(library_.parse(name), error);
}

bool Engine::activate(const ParsedScene& parsed, std::string* error) {
    // Said once, at the first load, when the log reaches its readers.
    for (const std::string& why : library_.takeTemplateErrors()) run_.log().error("template refused: " + why);
    SceneBuild b = library_.build(parsed, run_);
    if (!b.error.empty()) {
        run_.log().error("scene not loaded: " + b.error);
        if (error) *error = b.error;
        for (auto& s : stages_) s->sceneRefused(parsed.name, b.error);
        return false;
    }
    run_.lifecycle().clearScene();
    run_.scene().setName(parsed.name);
    for (auto& s : stages_) s->sceneChanged();
    run_.lifecycle().addRoots(std::move(b.roots));
    return true;
}

SceneObject* Engine::instantiate(const Template& t, SceneObject* parent, Vec3 position, Quat rotation) {
    SceneBuild b = library_.instantiate(t, run_);
    if (!b.error.empty() || b.roots.empty()) {
        run_.log().error("instantiate: " + b.error);
        return nullptr;
    }
    std::unique_ptr<SceneObject> root = std::move(b.roots.front());
    SceneObject* raw = root.get();
    // The world pose is in place before the object enters the scene: its creation sees it.
    if (parent) {
        Quat toLocal = parent->rotation().inverse();
        root->setLocalPosition(toLocal * (position - parent->position()));
        root->setLocalRotation(toLocal * rotation);
        parent->addChild(std::move(root));
    } else {
        root->setLocalPosition(position);
        root->setLocalRotation(rotation);
        run_.lifecycle().addRoot(std::move(root));
    }
    return raw;
}

Data Engine::sceneData(const std::string& scene, std::string& error) {
    ParsedScene parsed = library_.parse(scene);
    if (!parsed.error.empty()) {
        error = parsed.error;
        return {};
    }
    return std::move(parsed.data);
}

std::shared_ptr<const BackgroundLoad> Engine::loadInBackground(const std::string& scene) {
    auto bg = std::make_unique<Background>();
    bg->state = std::make_shared<BackgroundLoad>();
    bg->state->scene = scene;
    // Reading and parsing may run off the main thread; building the objects never does.
    const SceneLibrary* lib = &library_;
    bg->parsed = std::async(besideTheFrame(), [lib, scene] { return lib->parse(scene); });
    auto state = bg->state;
    background_.push_back(std::move(bg));
    return state;
}

void Engine::advanceBackgroundLoads() {
    for (size_t i = 0; i < background_.size();) {
        Background& b = *background_[i];
        ++b.frames;
        if (b.frames < kBackgroundFrames) {
            b.state->progress = static_cast<float>(b.frames) / kBackgroundFrames * 0.9f;
            ++i;
            continue;
        }
        ParsedScene parsed = b.parsed.get();
        b.state->progress = 1.0f;
        b.state->done = true;
        auto keep = std::move(background_[i]);
        background_.erase(background_.begin() + static_cast<long>(i));
        if (!activate(parsed, nullptr) && !refuge_.empty()) run_.requests().request(refuge_);
        return;  // the new scene starts; other loads go on next frame
    }
}

void Engine::frame(double realDeltaSeconds) {
    Run::Scope scope(run_);
    // 1. A scene requested last frame replaces the current one; then background loads advance.
    if (auto next = run_.requests().takePending()) activate(library_.parse(*next), nullptr);
    if (!background_.empty()) advanceBackgroundLoads();
    Clock& clock = run_.clock();
    Lifecycle& lifecycle = run_.lifecycle();
    Scheduler& scheduler = run_.scheduler();
    clock.beginFrame(realDeltaSeconds);
    // 2. Input.
    run_.input().read();
    for (auto& s : stages_) s->input();
    // 3. Fixed physics steps that the scaled time owes.
    while (clock.beginPhysicsStep()) {
        lifecycle.runFixedUpdates();
        for (auto& s : stages_) s->physicsStep(Time::kFixedDeltaTime);
        clock.endPhysicsStep();
    }
    // 4. UI events.
    for (auto& s : stages_) s->uiEvents();
    // 5. First runs, then per-frame calls.
    lifecycle.runFirstRuns();
    lifecycle.runUpdates();
    // 6. Delayed calls that are due.
    scheduler.runDueCalls();
    // 7. Sequences whose wait is over.
    scheduler.resumeDueSequences();
    // 8. Agents walk (every destination set this frame counts; late calls see where they are
    //    now), then late per-frame calls, then drawing.
    for (auto& s : stages_) s->moveAgents(clock.deltaTime());
    lifecycle.runLateUpdates();
    for (auto& s : stages_) s->draw();
    // 9. End of frame.
    run_.endFrame();
}
