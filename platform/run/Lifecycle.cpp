#include "platform/run/Lifecycle.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/run/RunLog.h"
#include "platform/run/SceneRoots.h"
#include "platform/run/Scheduler.h"

Lifecycle::Lifecycle(SceneRoots& roots, Scheduler& scheduler, RunLog& log)
    : roots_(roots), scheduler_(scheduler), log_(log) {}

// ---- entering and leaving the scene -------------------------------------------------------
void Lifecycle::addRoot(std::unique_ptr<SceneObject> root) {
    SceneObject& r = *root;
    // The root is listed before its callbacks run, so they already find it among the roots; r
    // stays valid because only the owning pointer moves.
    roots_.roots_.push_back(std::move(root));
    enterScene(r);
}

void Lifecycle::addRoots(std::vector<std::unique_ptr<SceneObject>> roots) {
    auto& all = roots_.roots_;
    size_t first = all.size();
    for (auto& r : roots) all.push_back(std::move(r));
    // All roots are marked before the first one wakes, so creation calls meet a scene whose
    // objects all have their order keys.
    for (size_t i = first; i < all.size(); ++i) markInScene(*all[i]);
    // The size is read anew on each pass because a creation call may add roots; those already
    // woken by addRoot are skipped.
    for (size_t i = first; i < all.size(); ++i)
        if (all[i]->activeSelf_ && !all[i]->activeInHierarchy_) activate(*all[i]);
}

void Lifecycle::reparent(SceneObject& o, SceneObject* parent) {
    auto& from = o.parent_ ? o.parent_->children_ : roots_.roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &o; });
    if (it == from.end()) return;
    std::unique_ptr<SceneObject> moving = std::move(*it);
    from.erase(it);
    o.parent_ = parent;
    (parent ? parent->children_ : roots_.roots_).push_back(std::move(moving));
    // Into or out of a tree that is leaving (a removal callback's move): the lookups follow.
    const bool live = !parent || parent->indexed_;
    if (live && !o.indexed_)
        roots_.index_.addTree(o);
    else if (!live && o.indexed_)
        roots_.index_.removeTrees({&o});
}

void Lifecycle::enterScene(SceneObject& o) {
    markInScene(o);
    bool parentActive = !o.parent_ || o.parent_->activeInHierarchy_;
    if (parentActive && o.activeSelf_) activate(o);
}

void Lifecycle::markInScene(SceneObject& o) {
    // Order keys follow the depth-first listing; objects entering later go after.
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->inScene_ = true;
        x->order_ = nextOrder_++;
        // What enters under a tree that is already leaving (a removal callback's child) is
        // never looked up.
        if (!x->parent_ || x->parent_->indexed_) roots_.index_.add(*x);
        ++objectCount_;
        for (size_t i = 0; i < x->components_.size(); ++i) {
            x->components_[i]->object_ = x;
            x->components_[i]->order_ = (x->order_ << 16) | i;
        }
        for (size_t i = x->children_.size(); i-- > 0;) stack.push_back(x->children_[i].get());
    }
}

void Lifecycle::clearScene() {
    // What the old scene's own callbacks create while it goes is removed in the next round.
    while (!roots_.roots_.empty()) {
        // The list is moved out first, so a root added by a callback lands in roots_ and not in
        // the vector being walked.
        std::vector<std::unique_ptr<SceneObject>> doomed = std::move(roots_.roots_);
        roots_.roots_.clear();
        removeTrees(doomed);
    }
    removals_.clear();
    firstRuns_.clear();
}

// ---- activation ---------------------------------------------------------------------------
void Lifecycle::create(Component& c) {
    // Set before onCreate, so an activation from inside that call does not create the component
    // again.
    c.created_ = true;
    unsigned hooks = c.typeInfo().hooks;
    if (hooks & kHookUpdate) updates_.insert(&c);
    if (hooks & kHookFixedUpdate) fixedUpdates_.insert(&c);
    if (hooks & kHookLateUpdate) lateUpdates_.insert(&c);
    // The component is in its lists before onCreate runs, but walk passes over it until its first
    // run has set started_.
    firstRuns_.push_back(&c);
    log_.guarded([&] { c.onCreate(); });
}

void Lifecycle::enable(Component& c) {
    // Set before the call, so if onEnable disables its own component, componentEnabledChanged
    // still sends the matching onDisable.
    c.enableCalled_ = true;
    log_.guarded([&] { c.onEnable(); });
}

void Lifecycle::activate(SceneObject& o) {
    // Set before the loops, so that componentAttached creates and enables at once what a callback
    // attaches here.
    o.activeInHierarchy_ = true;
    // Index loops: a creation call may add components or children to what is being woken.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.created_) create(c);
        if (!o.activeInHierarchy_) return;  // the creation call deactivated its own object
        if (c.enabled_ && !c.enableCalled_) {
            enable(c);
            if (!o.activeInHierarchy_) return;
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& ch = *o.children_[i];
        // A child added by a callback may already be awake, and is then not woken twice.
        if (ch.activeSelf_ && !ch.activeInHierarchy_) activate(ch);
        if (!o.activeInHierarchy_) return;
    }
}

void Lifecycle::deactivate(SceneObject& o) {
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.sequenceSlots_.empty()) scheduler_.stopSequencesOf(c);
        if (c.enableCalled_) {
            // Cleared before the call, so disabling the component from inside onDisable does not
            // call it again. Components whose onEnable was never called get no onDisable.
            c.enableCalled_ = false;
            log_.guarded([&] { c.onDisable(); });
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeInHierarchy_) deactivate(*o.children_[i]);
}

void Lifecycle::componentAttached(Component& c) {
    SceneObject& o = *c.object_;
    if (!o.inScene_) return;
    c.order_ = (o.order_ << 16) | (o.components_.size() - 1);
    if (o.indexed_) roots_.index_.componentAdded(c);
    if (!o.activeInHierarchy_) return;
    create(c);
    if (c.enabled_ && o.activeInHierarchy_) enable(c);
}

void Lifecycle::componentEnabledChanged(Component& c) {
    // Before creation or on an inactive object the new value is only stored; activate reads it
    // later.
    if (!c.created_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.enableCalled_) {
        enable(c);
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        log_.guarded([&] { c.onDisable(); });
    }
}

// ---- frame steps --------------------------------------------------------------------------
template <class F>
void Lifecycle::walk(HookList& list, F&& call) {
    list.walk([&](Component& c) {
        // Disabled, inactive and unstarted components stay in the list and are passed over, so
        // enabling one again needs no insertion. An object awaiting removal is still called while
        // it is active.
        if (c.started_ && c.enabled_ && c.object_->activeInHierarchy_)
            guardedCall([&] { call(c); }, [this]() -> RunLog& { return log_; });
    });
}

void Lifecycle::runFirstRuns() {
    // Components woken by a first run get theirs in this same step.
    while (!firstRuns_.empty()) {
        std::vector<Component*> batch = std::move(firstRuns_);
        firstRuns_.clear();
        std::stable_sort(batch.begin(), batch.end(),
                         [](Component* a, Component* b) { return a->orderKey() < b->orderKey(); });
        std::vector<Component*> waiting;
        bool ranAny = false;
        for (Component* c : batch) {
            if (c->started_) continue;
            if (!c->enabled_ || !c->object_->activeInHierarchy_ || c->object_->removalPending_) {
                // Components that cannot start yet are kept for a later step.
                waiting.push_back(c);
                continue;
            }
            c->started_ = true;
            ranAny = true;
            log_.guarded([&] { c->start(); });
        }
        // Read before the waiting components go back, so it counts only those that joined during
        // this batch. If A's start wakes B while D is disabled, the second round runs B, finds
        // nothing new and stops with D still listed.
        bool more = !firstRuns_.empty();
        firstRuns_.insert(firstRuns_.end(), waiting.begin(), waiting.end());
        if (!more || !ranAny) break;
    }
}

void Lifecycle::runUpdates() { walk(updates_, [](Component& c) { c.update(); }); }
void Lifecycle::runFixedUpdates() { walk(fixedUpdates_, [](Component& c) { c.fixedUpdate(); }); }
void Lifecycle::runLateUpdates() { walk(lateUpdates_, [](Component& c) { c.lateUpdate(); }); }

// ---- removal ------------------------------------------------------------------------------
void Lifecycle::requestRemoval(SceneObject& o) {
    if (o.removalPending_) return;
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        // Sequences run on until the removal takes effect at the end of the frame, so a step
        // due in this frame still runs; they stop when the object goes.
        x->removalPending_ = true;
        for (auto& ch : x->children_) stack.push_back(ch.get());
    }
    // Only the top of the subtree is queued, as its descendants go with it. The handle lets
    // processRemovals see whether the object still exists.
    if (o.inScene_) removals_.emplace_back(LifeHandle(o.lifeToken()), &o);
}

void Lifecycle::processRemovals() {
    if (removals_.empty()) return;
    // Requests made by the callbacks below collect in the emptied list and wait for the next call.
    auto pending = std::move(removals_);
    removals_.clear();
    std::vector<std::unique_ptr<SceneObject>> doomed;
    for (auto& request : pending) {
        // This check must come before the pointer is used, since the object may have been
        // destroyed after the request.
        if (!request.first.alive()) continue;
        SceneObject* object = request.second;
        if (object->parent_ && object->parent_->removalPending_) continue;  // goes with its ancestor
        auto& siblings = object->parent_ ? object->parent_->children_ : roots_.roots_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [object](auto& p) { return p.get() == object; });
        if (it == siblings.end()) continue;
        doomed.push_back(std::move(*it));
        siblings.erase(it);
    }
    // Callbacks in scene order, whatever order the removals were asked in.
    std::sort(doomed.begin(), doomed.end(), [](auto& a, auto& b) { return a->order_ < b->order_; });
    removeTrees(doomed);
}

void Lifecycle::removeTrees(std::vector<std::unique_ptr<SceneObject>>& doomed) {
    // Out of the lookups before any callback: they are out of the tree already.
    std::vector<SceneObject*> tops;
    for (auto& o : doomed) tops.push_back(o.get());
    roots_.index_.removeTrees(tops);
    for (auto& o : doomed)
        if (o->activeInHierarchy_) deactivate(*o);
    std::vector<Component*> gone;
    for (auto& o : doomed) destroyObject(*o, gone);
    // One pass over each list for the whole batch: a scene of thousands goes in linear time.
    std::sort(gone.begin(), gone.end());
    updates_.eraseAll(gone);
    fixedUpdates_.eraseAll(gone);
    lateUpdates_.eraseAll(gone);
    std::erase_if(firstRuns_, [&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); });
}

void Lifecycle::destroyObject(SceneObject& o, std::vector<Component*>& gone) {
    // Scene order: the object's components, then its children. Index loops: a removal
    // callback may still attach components or children here.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // deactivate skips inactive objects, and a callback may have started a sequence since, so
        // sequences are stopped here as well.
        if (!c->sequenceSlots_.empty()) scheduler_.stopSequencesOf(*c);
        if (c->created_) {
            log_.guarded([&] { c->onRemove(); });
            // Only created components are collected, since create is what put them in the lists.
            gone.push_back(c);
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) destroyObject(*o.children_[i], gone);
    // Only objects counted by markInScene are subtracted; one that a callback attached without
    // entering the scene is not.
    if (o.inScene_) --objectCount_;
    o.inScene_ = false;
}
