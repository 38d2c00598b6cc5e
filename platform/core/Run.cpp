/*
 * Moves scene objects and their components through creation, first run, updates and removal, and
 * runs coroutines and delayed calls against one clock. Objects entering the scene get order keys,
 * are activated and have their components created; runFirstRuns then marks components started,
 * which the update walks require. Removal has two phases: requestRemoval marks a subtree, and
 * processRemovals later detaches it, runs its callbacks and purges the lists. Sequences and calls
 * sit in reusable slots, with waiting lists or heaps that refer to them by number. beginFrame must
 * advance the clock before due work is looked for, and endFrame closes the frame. Game callbacks
 * can re-enter these methods, so flags are set before calls and lists are moved out before being
 * processed.
 */
#include "platform/core/Run.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"

namespace {
// Each thread has its own current run, so a Scope on one thread does not affect another.
thread_local Run* g_current = nullptr;
// Frame times arrive rounded (floats, 0.0166667): a wait ends on the frame that reaches it to
// within a microsecond, so sums of such frames reach whole seconds on time.
constexpr double kTimeEpsilon = 1e-6;
constexpr double kMaxFrameTime = 1.0 / 3.0;
}  // namespace

Run::Run() = default;

Run::~Run() {
    // Removal callbacks run during clearScene and may reach for the current run, so this run is
    // made current first.
    Scope scope(*this);
    clearScene();
}

// Returns a reference and so cannot report absence: with no Scope open on this thread it aborts.
// Code that may run outside a scope uses currentOrNull.
Run& Run::current() {
    if (!g_current) {
        std::fputs("busyday: game code called outside a run\n", stderr);
        std::abort();
    }
    return *g_current;
}
Run* Run::currentOrNull() { return g_current; }
// Scopes nest: the constructor keeps the run that was current and the destructor puts it back, so
// they must end in reverse order of creation.
Run::Scope::Scope(Run& r) : previous_(g_current) { g_current = &r; }
Run::Scope::~Scope() { g_current = previous_; }

// ---- log ------------------------------------------------------------------------------
void Run::log(std::string line) {
    // Echo comes first because the push moves the text out of the line.
    if (echo) echo(line);
    log_.push_back(std::move(line));
}
void Run::logError(const std::string& what) { log("error: " + what); }

// ---- time -----------------------------------------------------------------------------
void Run::beginFrame(double real) {
    ++frame;
    // A negative time counts as 0. With real = 0.5 and timeScale = 0.5, unscaled is 0.3333, so
    // unscaledTime grows by 0.3333 while time and physicsOwed grow by 0.1667.
    const double unscaled = std::clamp(real, 0.0, kMaxFrameTime);
    const double scaled = unscaled * timeScale;
    unscaledDeltaTime = static_cast<float>(unscaled);
    deltaTime = static_cast<float>(scaled);
    time += scaled;
    unscaledTime += unscaled;
    physicsOwed += scaled;
}

// ---- keyboard ---------------------------------------------------------------------------
void Run::queueKey(Key k, bool isDown) { keyQueue_.emplace_back(k, isDown); }

void Run::readInput() {
    // A taken press ends with the frame that saw its key go up.
    for (size_t i = 0; i < up_.size(); ++i)
        if (up_[i]) taken_[i] = false;
    // Cleared only after the loop above, which needs the previous frame's up_ to decide which
    // takes have ended.
    down_.fill(false);
    up_.fill(false);
    // Events are replayed in order against held_, so a repeated down event for a held key is no
    // new press. A key pressed and released within one frame sets both down_ and up_ and ends up
    // not held.
    for (auto [k, isDown] : keyQueue_) {
        auto i = static_cast<size_t>(k);
        if (isDown && !held_[i]) down_[i] = true;
        if (!isDown && held_[i]) up_[i] = true;
        held_[i] = isDown;
    }
    keyQueue_.clear();
}

// The first caller wins. As keyHeld, keyDown and keyUp all test taken_, the key is then hidden
// from every other reader, including on the frame of its release.
bool Run::takeKeyDown(Key k) {
    auto i = static_cast<size_t>(k);
    if (!down_[i] || taken_[i]) return false;
    taken_[i] = true;
    return true;
}

// ---- scenes -----------------------------------------------------------------------------
std::optional<std::string> Run::takePendingScene() { return std::exchange(pendingScene_, std::nullopt); }

void Run::addRoot(std::unique_ptr<SceneObject> root) {
    // Refers to the object, not to its place in the vector, so it stays valid after the move and
    // when callbacks add more roots.
    SceneObject& r = *root;
    roots_.push_back(std::move(root));
    enterScene(r);
}

void Run::addRoots(std::vector<std::unique_ptr<SceneObject>> roots) {
    size_t first = roots_.size();
    for (auto& r : roots) roots_.push_back(std::move(r));
    // All new objects are marked before any is activated, so a creation callback in the first root
    // already finds the last one in the scene with its order key set.
    for (size_t i = first; i < roots_.size(); ++i) markInScene(*roots_[i]);
    for (size_t i = first; i < roots_.size(); ++i)
        if (roots_[i]->activeSelf_ && !roots_[i]->activeInHierarchy_) activate(*roots_[i]);
}

// Moves ownership between child lists, with roots_ standing in for a null parent. An object found
// in neither place is left untouched. Activation state and order keys are not updated here.
void Run::reparent(SceneObject& o, SceneObject* parent) {
    auto& from = o.parent_ ? o.parent_->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == &o; });
    if (it == from.end()) return;
    std::unique_ptr<SceneObject> moving = std::move(*it);
    from.erase(it);
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(moving));
}

void Run::enterScene(SceneObject& o) {
    markInScene(o);
    bool parentActive = !o.parent_ || o.parent_->activeInHierarchy_;
    if (parentActive && o.activeSelf_) activate(o);
}

void Run::markInScene(SceneObject& o) {
    // Order keys follow the depth-first listing; objects entering later go after.
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->inScene_ = true;
        x->order_ = nextOrder_++;
        ++objectCount_;
        for (size_t i = 0; i < x->components_.size(); ++i) {
            x->components_[i]->object_ = x;
            // The object's number goes above the low 16 bits and the component's index into them,
            // so sorting goes by object, then by position. Object 5, component 2 gives 5 * 65536 +
            // 2 = 327682, below the 393216 of object 6, component 0. The index must stay under
            // 65536.
            x->components_[i]->order_ = (x->order_ << 16) | i;
        }
        // Pushed in reverse so that the first child is popped, and numbered, first.
        for (size_t i = x->children_.size(); i-- > 0;) stack.push_back(x->children_[i].get());
    }
}

void Run::clearScene() {
    // What the old scene's own callbacks create while it goes is removed in the next round.
    while (!roots_.empty()) {
        std::vector<std::unique_ptr<SceneObject>> doomed = std::move(roots_);
        roots_.clear();
        removeTrees(doomed);
    }
    // Entries left here hold raw pointers to objects and components that the loop has just
    // destroyed.
    removals_.clear();
    firstRuns_.clear();
}

SceneObject* Run::findWithTag(const std::string& tag) const {
    std::vector<SceneObject*> stack;
    for (size_t i = roots_.size(); i-- > 0;) stack.push_back(roots_[i].get());
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        // Skips the whole subtree, so only objects active in the hierarchy can be found; the first
        // match in depth-first order wins.
        if (!x->activeInHierarchy_) continue;
        if (x->tag_ == tag) return x;
        for (size_t i = x->children_.size(); i-- > 0;) stack.push_back(x->children_[i].get());
    }
    return nullptr;
}

// Resolves one part per round: for "A/B" the first round matches "A" against the roots, the second
// asks that root for child "B". Only the first root with a matching name is followed, and inactive
// roots count too.
SceneObject* Run::findPath(const std::string& path) const {
    size_t start = 0;
    SceneObject* at = nullptr;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* next = nullptr;
        if (!at) {
            for (auto& r : roots_)
                if (r->name_ == part) { next = r.get(); break; }
        } else {
            next = at->findChild(part);
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

// ---- lifecycle --------------------------------------------------------------------------
void Run::HookList::insert(Component* c) {
    // Inserting into items now would invalidate the iterators of the loop in walk, so the
    // component waits for merge.
    if (walking) { incoming.push_back(c); return; }
    auto it = std::lower_bound(items.begin(), items.end(), c,
                               [](Component* a, Component* b) { return a->orderKey() < b->orderKey(); });
    items.insert(it, c);
}
// The argument must be sorted by pointer value, as the binary search relies on it. Incoming is
// searched too, since a component can be removed before it was merged.
void Run::HookList::eraseAll(const std::vector<Component*>& sortedGone) {
    auto gone = [&](Component* c) { return std::binary_search(sortedGone.begin(), sortedGone.end(), c); };
    std::erase_if(items, gone);
    std::erase_if(incoming, gone);
}
void Run::HookList::merge() {
    auto pending = std::move(incoming);
    incoming.clear();
    for (Component* c : pending) insert(c);
}

void Run::create(Component& c) {
    // Set before the callback, so that an activation triggered from inside onCreate does not
    // create the component twice.
    c.created_ = true;
    unsigned hooks = c.typeInfo().hooks;
    if (hooks & kHookUpdate) updates_.insert(&c);
    if (hooks & kHookFixedUpdate) fixedUpdates_.insert(&c);
    if (hooks & kHookLateUpdate) lateUpdates_.insert(&c);
    // Every created component queues for its first run, whatever hooks it has. Being in an update
    // list already does no harm, because walk skips components that are not started.
    firstRuns_.push_back(&c);
    guarded([&] { c.onCreate(); });
}

void Run::activate(SceneObject& o) {
    // Set before any callback, so a component attached from one is created and enabled at once by
    // componentAttached; the loop below then finds its flags set and passes over it.
    o.activeInHierarchy_ = true;
    // Index loops: a creation call may add components or children to what is being woken.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.created_) create(c);
        if (!o.activeInHierarchy_) return;  // the creation call deactivated its own object
        if (c.enabled_ && !c.enableCalled_) {
            // enableCalled_ remembers that onEnable was called without a matching onDisable, which
            // keeps the two calls paired across deactivation and enabled changes.
            c.enableCalled_ = true;
            guarded([&] { c.onEnable(); });
            if (!o.activeInHierarchy_) return;
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) {
        SceneObject& ch = *o.children_[i];
        // A child may already have been woken by an earlier callback; the second test keeps it
        // from being activated again.
        if (ch.activeSelf_ && !ch.activeInHierarchy_) activate(ch);
        if (!o.activeInHierarchy_) return;
    }
}

void Run::deactivate(SceneObject& o) {
    o.activeInHierarchy_ = false;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // Sequences stop even when their component is disabled, and before onDisable runs.
        if (!c.sequenceSlots_.empty()) stopSequencesOf(c);
        if (c.enableCalled_) {
            c.enableCalled_ = false;
            guarded([&] { c.onDisable(); });
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->activeInHierarchy_) deactivate(*o.children_[i]);
}

void Run::componentAttached(Component& c) {
    SceneObject& o = *c.object_;
    if (!o.inScene_) return;
    // The component must already be appended to components_, because its index is taken as the
    // last one. Outside a scene this is left to markInScene.
    c.order_ = (o.order_ << 16) | (o.components_.size() - 1);
    if (!o.activeInHierarchy_) return;
    create(c);
    if (c.enabled_ && o.activeInHierarchy_) {
        c.enableCalled_ = true;
        guarded([&] { c.onEnable(); });
    }
}

// Before creation, or on an inactive object, only the flag matters: activate reads it later.
// Disabling a component does not itself stop its sequences, unlike deactivating its object.
void Run::componentEnabledChanged(Component& c) {
    if (!c.created_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        guarded([&] { c.onEnable(); });
    } else if (!c.enabled_ && c.enableCalled_) {
        c.enableCalled_ = false;
        guarded([&] { c.onDisable(); });
    }
}

template <class F>
void Run::walk(HookList& list, F&& call) {
    list.walking = true;
    // The conditions are tested as each component is reached, so one that an earlier callback
    // disabled in this pass is skipped.
    for (Component* c : list.items)
        if (c->started_ && c->enabled_ && c->object_->activeInHierarchy_) guarded([&] { call(*c); });
    // Must be cleared before merge, or insert would put the components straight back into
    // incoming.
    list.walking = false;
    list.merge();
}

void Run::runFirstRuns() {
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
            // A component that cannot start yet keeps its place in the queue and is tried again in
            // a later step.
            if (!c->enabled_ || !c->object_->activeInHierarchy_ || c->object_->removalPending_) {
                waiting.push_back(c);
                continue;
            }
            // Set before the call, so a start that throws is logged, is not retried, and the
            // component still receives updates.
            c->started_ = true;
            ranAny = true;
            guarded([&] { c->start(); });
        }
        // Read before the waiting components go back, so it is true only if a start call created
        // new ones. Waiting components alone do not cause another round.
        bool more = !firstRuns_.empty();
        firstRuns_.insert(firstRuns_.end(), waiting.begin(), waiting.end());
        if (!more || !ranAny) break;
    }
}

void Run::runUpdates() { walk(updates_, [](Component& c) { c.update(); }); }
void Run::runFixedUpdates() { walk(fixedUpdates_, [](Component& c) { c.fixedUpdate(); }); }
void Run::runLateUpdates() { walk(lateUpdates_, [](Component& c) { c.lateUpdate(); }); }

// Marks the whole subtree and stops its sequences at once, but destroys nothing. Until
// processRemovals runs, the objects stay in the tree and walk still updates them.
void Run::requestRemoval(SceneObject& o) {
    if (o.removalPending_) return;
    std::vector<SceneObject*> stack{&o};
    while (!stack.empty()) {
        SceneObject* x = stack.back();
        stack.pop_back();
        x->removalPending_ = true;
        for (auto& c : x->components_)
            if (!c->sequenceSlots_.empty()) stopSequencesOf(*c);
        for (auto& ch : x->children_) stack.push_back(ch.get());
    }
    // The life handle lets processRemovals notice that the object has died in the meantime before
    // it touches the raw pointer.
    if (o.inScene_) removals_.emplace_back(LifeHandle(o.lifeToken()), &o);
}

void Run::disableTree(SceneObject& o) {
    if (o.activeInHierarchy_) deactivate(o);
}

// Every tree is disabled before any onRemove runs. The objects stay owned by doomed until the
// caller lets go of it, by which time the lists no longer point to their components.
void Run::removeTrees(std::vector<std::unique_ptr<SceneObject>>& doomed) {
    for (auto& o : doomed) disableTree(*o);
    std::vector<Component*> gone;
    for (auto& o : doomed) destroyObject(*o, gone);
    // One pass over each list for the whole batch: a scene of thousands goes in linear time.
    std::sort(gone.begin(), gone.end());
    updates_.eraseAll(gone);
    fixedUpdates_.eraseAll(gone);
    lateUpdates_.eraseAll(gone);
    std::erase_if(firstRuns_, [&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); });
}

// Frees no memory: it runs onRemove and collects components for the purge. Components that were
// never created get no onRemove and are in no list.
void Run::destroyObject(SceneObject& o, std::vector<Component*>& gone) {
    // Scene order: the object's components, then its children. Index loops: a removal
    // callback may still attach components or children here.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (!c->sequenceSlots_.empty()) stopSequencesOf(*c);
        if (c->created_) {
            guarded([&] { c->onRemove(); });
            gone.push_back(c);
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) destroyObject(*o.children_[i], gone);
    if (o.inScene_) --objectCount_;
    o.inScene_ = false;
}

void Run::processRemovals() {
    if (removals_.empty()) return;
    // Taken out first, so a removal requested from a callback below waits for the next call.
    auto pending = std::move(removals_);
    removals_.clear();
    std::vector<std::unique_ptr<SceneObject>> doomed;
    for (auto& [life, object] : pending) {
        if (!life.alive()) continue;
        // If a parent and its child were both requested, the child's entry is skipped and the
        // child is destroyed inside the parent's tree.
        if (object->parent_ && object->parent_->removalPending_) continue;  // goes with its ancestor
        auto& siblings = object->parent_ ? object->parent_->children_ : roots_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == object; });
        if (it == siblings.end()) continue;
        doomed.push_back(std::move(*it));
        siblings.erase(it);
    }
    // Callbacks in scene order, whatever order the removals were asked in.
    std::sort(doomed.begin(), doomed.end(), [](auto& a, auto& b) { return a->order_ < b->order_; });
    removeTrees(doomed);
}

// ---- timed sequences ----------------------------------------------------------------------
SequenceHandle Run::startSequence(Component& owner, TimedSequence seq) {
    TimedSequence::Handle h = seq.release();
    if (!h) return {};
    if (!owner.object_->activeInHierarchy_ || owner.object_->removalPending_) {
        logError("cannot start a sequence of " + owner.typeName() + " on inactive object " + owner.object_->path());
        // The released handle is owned here, so the coroutine frame has to be destroyed by hand on
        // this path.
        h.destroy();
        return {};
    }
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(seqSlots_.size());
        seqSlots_.emplace_back();
    }
    SeqSlot& s = seqSlots_[slot];
    s.h = h;
    s.owner = &owner;
    // The number rises on start and again on free: a new slot runs as 1, is freed as 2 and next
    // runs as 3. A handle or wake still holding 1 then matches nothing.
    ++s.gen;
    s.state = SeqSlot::State::Running;
    // Lets the suspend methods find the slot from the bare coroutine handle.
    h.promise().slot = slot;
    owner.sequenceSlots_.push_back(slot);
    // Built before resume, which runs the coroutine up to its first wait and may reallocate the
    // table under s. If the sequence finishes in that step, the returned handle is already stale.
    SequenceHandle handle(slot, s.gen);
    resume(slot);
    return handle;
}

void Run::resume(uint32_t slot) {
    SeqSlot* s = &seqSlots_[slot];
    s->state = SeqSlot::State::Running;
    TimedSequence::Handle h = s->h;
    h.resume();
    s = &seqSlots_[slot];  // a nested start may have grown the slot table
    if (h.done()) {
        // The coroutine's stored exception is rethrown inside guarded, so it reaches the log like
        // any other callback fault.
        if (auto err = h.promise().error) {
            guarded([&] { std::rethrow_exception(err); });
        }
        freeSlot(slot);
    } else if (s->state == SeqSlot::State::Stopped || s->state == SeqSlot::State::Running) {
        freeSlot(slot);  // stopped while running, or suspended on something unknown
    }
}

void Run::freeSlot(uint32_t slot) {
    SeqSlot& s = seqSlots_[slot];
    if (s.state == SeqSlot::State::Free) return;
    if (s.owner) std::erase(s.owner->sequenceSlots_, slot);
    TimedSequence::Handle h = s.h;
    s.h = {};
    s.owner = nullptr;
    s.state = SeqSlot::State::Free;
    ++s.gen;
    freeSlots_.push_back(slot);
    // Comes last and uses a local copy: destroying the coroutine's locals may stop or start other
    // sequences, so the slot must already be consistent and s may no longer be valid.
    h.destroy();
}

void Run::stopSequence(const SequenceHandle& handle) {
    if (handle.slot() >= seqSlots_.size()) return;
    SeqSlot& s = seqSlots_[handle.slot()];
    if (s.gen != handle.generation() || s.state == SeqSlot::State::Free) return;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // only marked, and resume frees it afterwards.
    if (s.state == SeqSlot::State::Running)
        s.state = SeqSlot::State::Stopped;  // destroyed when its current step returns
    else if (s.state != SeqSlot::State::Stopped)
        freeSlot(handle.slot());
}

bool Run::sequenceRunning(const SequenceHandle& handle) const {
    if (handle.slot() >= seqSlots_.size()) return false;
    const SeqSlot& s = seqSlots_[handle.slot()];
    return s.gen == handle.generation() && s.state != SeqSlot::State::Free && s.state != SeqSlot::State::Stopped;
}

void Run::stopSequencesOf(Component& c) {
    // A copy: stopping frees slots, and a coroutine's locals may stop others as they go.
    const std::vector<uint32_t> slots = c.sequenceSlots_;
    // The generation is read just before each stop. A slot freed by an earlier one is in state
    // Free, and stopSequence ignores it.
    for (uint32_t slot : slots) stopSequence(SequenceHandle(slot, seqSlots_[slot].gen));
}

void Run::suspendTimed(TimedSequence::Handle h, double seconds) {
    uint32_t slot = h.promise().slot;
    SeqSlot& s = seqSlots_[slot];
    // A sequence stopped during its own step must stay Stopped, so that resume frees it instead of
    // leaving it waiting.
    if (s.state != SeqSlot::State::Running) return;
    s.state = SeqSlot::State::Timed;
    // Even a wait of 0 or less lasts until the next frame. At time 2.0 in frame 10, a wait of 0.5
    // is due at 2.5 and not before frame 11.
    timed_.push_back({time + std::max(0.0, seconds), waitOrder_++, frame + 1, slot, s.gen});
    std::push_heap(timed_.begin(), timed_.end(), std::greater<>{});
}

void Run::suspendNextFrame(TimedSequence::Handle h) {
    uint32_t slot = h.promise().slot;
    SeqSlot& s = seqSlots_[slot];
    if (s.state != SeqSlot::State::Running) return;
    s.state = SeqSlot::State::NextFrame;
    // The time is not used in this list. The order number comes from the same counter as timed
    // waits, so both kinds can be resumed in one sequence.
    nextFrame_.push_back({0, waitOrder_++, frame + 1, slot, s.gen});
}

void Run::suspendEndOfFrame(TimedSequence::Handle h) {
    uint32_t slot = h.promise().slot;
    SeqSlot& s = seqSlots_[slot];
    if (s.state != SeqSlot::State::Running) return;
    s.state = SeqSlot::State::EndOfFrame;
    endOfFrame_.push_back({0, waitOrder_++, frame, slot, s.gen});
}

void Run::resumeList(std::vector<Wake>& due) {
    for (const Wake& w : due) {
        if (w.slot >= seqSlots_.size()) continue;
        SeqSlot& s = seqSlots_[w.slot];
        // The generation test drops wakes whose sequence was stopped, even if the slot now serves
        // another one.
        if (s.gen != w.gen || s.state == SeqSlot::State::Free || s.state == SeqSlot::State::Stopped) continue;
        resume(w.slot);
    }
}

void Run::resumeDueSequences() {
    std::vector<Wake>& due = dueWakes_;  // kept between frames for its capacity
    due.clear();
    std::vector<Wake> thisFrame;
    // With the tolerance, a wait due at 1.0 ends at time 0.9999995.
    while (!timed_.empty() && timed_.front().at <= time + kTimeEpsilon) {
        std::pop_heap(timed_.begin(), timed_.end(), std::greater<>{});
        // A wait begun in this frame ends in a later one, without holding up the others due now.
        (timed_.back().notBeforeFrame > frame ? thisFrame : due).push_back(timed_.back());
        timed_.pop_back();
    }
    // Put back only after the loop; pushed back inside it, they would return to the front and be
    // popped forever.
    for (const Wake& w : thisFrame) {
        timed_.push_back(w);
        std::push_heap(timed_.begin(), timed_.end(), std::greater<>{});
    }
    auto ready = [this](const Wake& w) { return w.notBeforeFrame <= frame; };
    for (const Wake& w : nextFrame_)
        if (ready(w)) due.push_back(w);
    std::erase_if(nextFrame_, ready);
    if (due.empty()) return;
    // Resumes go by when the wait began, not when it was due: if A waits 0.5 s, B later waits 0.1
    // s and both fall due in this frame, A goes first.
    auto byWaitOrder = [](const Wake& a, const Wake& b) { return a.order < b.order; };
    if (!std::is_sorted(due.begin(), due.end(), byWaitOrder)) std::sort(due.begin(), due.end(), byWaitOrder);
    resumeList(due);
}

void Run::resumeEndOfFrame() {
    // Moved out, so a sequence that waits for the end of frame again is held until the next call.
    auto due = std::move(endOfFrame_);
    endOfFrame_.clear();
    resumeList(due);
}

// ---- delayed calls ----------------------------------------------------------------------
void Run::invoke(Component& c, const std::string& opName, double delay, double period, bool repeating) {
    const OpInfo* op = c.typeInfo().op(opName);
    if (!op) {
        logError(c.typeName() + " on " + c.gameObject().path() + " has no operation " + opName);
        return;
    }
    if (op->takesArgument) {
        logError(c.typeName() + "." + opName + " takes an argument and cannot be a delayed call");
        return;
    }
    if (repeating && period <= 0) {
        logError(c.typeName() + "." + opName + ": a repeating call needs a period above 0");
        return;
    }
    uint32_t slot;
    if (!freeCallSlots_.empty()) {
        slot = freeCallSlots_.back();
        freeCallSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(callSlots_.size());
        callSlots_.emplace_back();
    }
    callSlots_[slot] = {&c, LifeHandle(c.lifeToken()), op, period, repeating};
    scheduleCall(time + std::max(0.0, delay), slot);
}

void Run::scheduleCall(double due, uint32_t slot) {
    // The rising order number makes calls with equal due times run in the order they were
    // scheduled.
    calls_.push_back({due, callOrder_++, slot});
    std::push_heap(calls_.begin(), calls_.end(), std::greater<>{});
}

void Run::runDueCalls() {
    // Calls requested during this pass wait for the next pass (a zero-delay call made in
    // step 6 runs at the end of the frame).
    const uint64_t before = callOrder_;
    deferredCalls_.clear();
    auto release = [this](uint32_t slot) {
        callSlots_[slot] = {};
        freeCallSlots_.push_back(slot);
    };
    while (!calls_.empty() && calls_.front().due <= time + kTimeEpsilon) {
        std::pop_heap(calls_.begin(), calls_.end(), std::greater<>{});
        CallKey key = calls_.back();
        calls_.pop_back();
        Call& call = callSlots_[key.slot];
        // Tested before target is used, because the component may have been destroyed while the
        // call waited.
        if (!call.life.alive()) {
            release(key.slot);
            continue;
        }
        // Set aside rather than left in the heap, where a due key at the front would keep the loop
        // from reaching the others.
        if (key.order >= before) {
            deferredCalls_.push_back(key);
            continue;
        }
        // Copied out because the call may grow callSlots_ and leave the reference dangling.
        Component* target = call.target;
        const OpInfo* op = call.op;
        guarded([&] { op->invoke(*target, nullptr, nullptr); });
        // The call may have requested others: the slot table can have grown.
        Call& after = callSlots_[key.slot];
        // The next due time counts from the last due time, not from now, so lateness does not
        // build up. With due 1.0, period 0.1 and time 1.35, the call runs once and is rescheduled
        // for 1.1; its new order number defers it to the next pass, so it catches up one run per
        // pass.
        if (after.repeating && after.life.alive())
            scheduleCall(key.due + after.period, key.slot);
        else
            release(key.slot);
    }
    for (const CallKey& k : deferredCalls_) {
        calls_.push_back(k);
        std::push_heap(calls_.begin(), calls_.end(), std::greater<>{});
    }
}

// ---- end of frame ---------------------------------------------------------------------------
void Run::endFrame() {
    resumeEndOfFrame();
    runDueCalls();
    processRemovals();
    // Last, so that requests made by the sequences, calls and removal callbacks above are
    // included. Without a request, a scene set by loadAtNextFrame stays pending.
    if (frameRequest_) pendingScene_ = std::exchange(frameRequest_, std::nullopt);
}
