#pragma once
// One run of the game: its scene objects, lifecycle lists, timed sequences, delayed calls,
// clock, keyboard, log, random generator, class-wide fields and services. The engine drives
// it frame by frame; game code reaches it through the small facades (Log, Time, Input, …).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Scenes.h"
#include "platform/core/Template.h"
#include "platform/core/TimedSequence.h"

class Component;
class SceneObject;
struct OpInfo;
struct TypeInfo;

// What the engine provides to the run: building objects from templates and loading scenes.
class SceneFactory {
public:
    virtual ~SceneFactory() = default;
    virtual SceneObject* instantiate(const Template& t, SceneObject* parent, Vec3 position, Quat rotation) = 0;
    virtual std::shared_ptr<const BackgroundLoad> loadInBackground(const std::string& scene) = 0;
};

class Run {
public:
    Run();
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The run being driven on this thread. Scope makes a run current for a block.
    static Run& current();
    static Run* currentOrNull();
    class Scope {
    public:
        explicit Scope(Run& r);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Run* previous_;
    };

    // ---- log --------------------------------------------------------------------------
    void log(std::string line);
    const std::vector<std::string>& logLines() const { return log_; }
    std::function<void(const std::string&)> echo;  // a run writes its log to stderr too

    // ---- time -------------------------------------------------------------------------
    // Caps at 1/3 s and applies the time scale. Clocks add in double precision, so frame times
    // such as 0.02 s reach whole seconds on the frame they should.
    void beginFrame(double realDeltaSeconds);
    double time = 0, unscaledTime = 0;
    float deltaTime = 0, unscaledDeltaTime = 0;
    float timeScale = 1;
    bool inPhysicsStep = false;
    long long frame = 0;
    double physicsOwed = 0;  // scaled seconds not yet covered by fixed steps

    // ---- keyboard ---------------------------------------------------------------------
    void queueKey(Key k, bool down);  // seen from the next frame's input step
    void readInput();
    bool keyHeld(Key k) const { return held_[static_cast<size_t>(k)] && !taken_[static_cast<size_t>(k)]; }
    bool keyDown(Key k) const { return down_[static_cast<size_t>(k)] && !taken_[static_cast<size_t>(k)]; }
    bool keyUp(Key k) const { return up_[static_cast<size_t>(k)] && !taken_[static_cast<size_t>(k)]; }
    bool takeKeyDown(Key k);

    // ---- random -----------------------------------------------------------------------
    void seed(uint32_t s) { rng_.seed(s); }
    std::mt19937& rng() { return rng_; }

    // ---- scenes -----------------------------------------------------------------------
    void requestScene(const std::string& name) { frameRequest_ = name; }
    // Between frames (playtests, start-up): the next frame's step 1 loads this scene.
    void loadAtNextFrame(const std::string& name) { pendingScene_ = name; frameRequest_.reset(); }
    std::optional<std::string> takePendingScene();  // step 1: what the last frame asked for
    void setFactory(SceneFactory* f) { factory_ = f; }
    SceneFactory* factory() const { return factory_; }
    std::string sceneName;
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    void addRoot(std::unique_ptr<SceneObject> root);   // enters the scene; creation runs now
    void addRoots(std::vector<std::unique_ptr<SceneObject>> roots);  // a whole scene: all enter, then wake
    void clearScene();                                 // removes every object, with callbacks
    void reparent(SceneObject& o, SceneObject* parent);  // the move of SceneObject::setParent
    SceneObject* findWithTag(const std::string& tag) const;
    SceneObject* findPath(const std::string& path) const;
    void enterScene(SceneObject& o);                   // order keys, creation, for a new subtree
    void markInScene(SceneObject& o);

    // ---- lifecycle --------------------------------------------------------------------
    void activate(SceneObject& o);    // o became active in the hierarchy
    void deactivate(SceneObject& o);  // o stopped being active in the hierarchy
    void componentAttached(Component& c);
    void componentEnabledChanged(Component& c);
    void requestRemoval(SceneObject& o);
    void runFirstRuns();
    void runUpdates();
    void runFixedUpdates();
    void runLateUpdates();
    void processRemovals();
    size_t objectCount() const { return objectCount_; }

    // Runs one engine-to-game call: a dead reference or other fault stops only this call.
    template <class F>
    void guarded(F&& f) {
        try {
            f();
        } catch (const MissingReference& e) {
            logError(e.what());
        } catch (const std::exception& e) {
            logError(e.what());
        }
    }
    void logError(const std::string& what);

    // ---- timed sequences ----------------------------------------------------------------
    SequenceHandle startSequence(Component& owner, TimedSequence seq);
    void stopSequence(const SequenceHandle& h);
    bool sequenceRunning(const SequenceHandle& h) const;
    void stopSequencesOf(Component& c);
    void resumeDueSequences();   // step 7
    void resumeEndOfFrame();     // step 9
    void suspendTimed(TimedSequence::Handle h, double seconds);
    void suspendNextFrame(TimedSequence::Handle h);
    void suspendEndOfFrame(TimedSequence::Handle h);
    size_t liveSequences() const { return seqSlots_.size() - freeSlots_.size(); }

    // ---- delayed calls ----------------------------------------------------------------
    void invoke(Component& c, const std::string& op, double delay, double period, bool repeating);
    void runDueCalls();          // step 6, and again in step 9

    // ---- end of frame (step 9) ----------------------------------------------------------
    void endFrame();

    // ---- class-wide fields and services -------------------------------------------------
    template <class T>
    T& staticSlot(size_t id) {
        if (id >= statics_.size()) statics_.resize(id + 1);
        if (!statics_[id]) statics_[id] = std::make_shared<T>();
        return *static_cast<T*>(statics_[id].get());
    }
    template <class S>
    void provide(std::shared_ptr<S> s) { services_[std::type_index(typeid(S))] = std::move(s); }
    template <class S>
    S* service() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }

private:
    struct HookList {
        std::vector<Component*> items;    // in scene order
        std::vector<Component*> incoming; // created while the list was being walked
        bool walking = false;
        void insert(Component* c);
        void eraseAll(const std::vector<Component*>& sortedGone);
        void merge();
    };
    template <class F>
    void walk(HookList& list, F&& call);

    struct SeqSlot {
        enum class State : uint8_t { Free, Running, Timed, NextFrame, EndOfFrame, Stopped };
        TimedSequence::Handle h;
        Component* owner = nullptr;
        uint32_t gen = 0;
        State state = State::Free;
    };
    struct Wake {
        double at;
        uint64_t order;
        long long notBeforeFrame;
        uint32_t slot, gen;
        bool operator>(const Wake& o) const { return at != o.at ? at > o.at : order > o.order; }
    };
    void resume(uint32_t slot);
    void freeSlot(uint32_t slot);
    void resumeList(std::vector<Wake>& due);

    // A call waits in its slot; the heap orders small, trivially copied keys.
    struct Call {
        Component* target = nullptr;
        LifeHandle life;
        const OpInfo* op = nullptr;
        double period = 0;
        bool repeating = false;
    };
    struct CallKey {
        double due;
        uint64_t order;
        uint32_t slot;
        bool operator>(const CallKey& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    void scheduleCall(double due, uint32_t slot);

    void create(Component& c);
    void disableTree(SceneObject& o);
    void removeTrees(std::vector<std::unique_ptr<SceneObject>>& doomed);
    void destroyObject(SceneObject& o, std::vector<Component*>& gone);

    std::vector<std::string> log_;
    std::array<bool, static_cast<size_t>(Key::Count)> held_{}, down_{}, up_{}, taken_{};
    std::vector<std::pair<Key, bool>> keyQueue_;
    std::mt19937 rng_{12345};

    std::optional<std::string> frameRequest_, pendingScene_;
    SceneFactory* factory_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    uint64_t nextOrder_ = 1;
    size_t objectCount_ = 0;

    HookList updates_, fixedUpdates_, lateUpdates_;
    std::vector<Component*> firstRuns_;
    std::vector<std::pair<LifeHandle, SceneObject*>> removals_;

    std::vector<SeqSlot> seqSlots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<Wake> timed_;      // min-heap
    std::vector<Wake> nextFrame_;  // resumed in the next frame's step 7
    std::vector<Wake> endOfFrame_;
    std::vector<Wake> dueWakes_;
    uint64_t waitOrder_ = 0;

    std::vector<Call> callSlots_;
    std::vector<uint32_t> freeCallSlots_;
    std::vector<CallKey> calls_;   // min-heap
    std::vector<CallKey> deferredCalls_;
    uint64_t callOrder_ = 0;

    std::vector<std::shared_ptr<void>> statics_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};
