#pragma once
// The lifecycle of the run's objects and components: objects entering the scene (and their
// scene order), creation and enabling when they become active in the hierarchy, first runs,
// the per-frame, per-step and late per-frame lists, and removals at the end of the frame.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/run/HookList.h"

class Component;
class RunLog;
class SceneObject;
class SceneRoots;
class Scheduler;

class Lifecycle {
public:
    Lifecycle(SceneRoots& roots, Scheduler& scheduler, RunLog& log);

    // ---- entering and leaving the scene ---------------------------------------------------
    void addRoot(std::unique_ptr<SceneObject> root);                 // enters; creation runs now
    void addRoots(std::vector<std::unique_ptr<SceneObject>> roots);  // a whole scene: all enter, then wake
    void enterScene(SceneObject& o);                                 // a new subtree under an object in the scene
    void clearScene();                                               // removes every object, with callbacks
    void reparent(SceneObject& o, SceneObject* parent);              // the move of SceneObject::setParent
    size_t objectCount() const { return objectCount_; }

    // ---- activation -----------------------------------------------------------------------
    void activate(SceneObject& o);    // o became active in the hierarchy
    void deactivate(SceneObject& o);  // o stopped being active in the hierarchy
    void componentAttached(Component& c);
    void componentEnabledChanged(Component& c);

    // ---- frame steps ----------------------------------------------------------------------
    void runFirstRuns();
    void runUpdates();
    void runFixedUpdates();
    void runLateUpdates();

    // ---- removal --------------------------------------------------------------------------
    void requestRemoval(SceneObject& o);  // the object and its sequences go at the frame's end
    void processRemovals();

private:
    template <class F>
    void walk(HookList& list, F&& call);
    void markInScene(SceneObject& o);
    void create(Component& c);
    void enable(Component& c);
    void removeTrees(std::vector<std::unique_ptr<SceneObject>>& doomed);
    void destroyObject(SceneObject& o, std::vector<Component*>& gone);

    SceneRoots& roots_;
    Scheduler& scheduler_;
    RunLog& log_;
    uint64_t nextOrder_ = 1;
    size_t objectCount_ = 0;
    HookList updates_, fixedUpdates_, lateUpdates_;
    std::vector<Component*> firstRuns_;
    std::vector<std::pair<LifeHandle, SceneObject*>> removals_;
};
