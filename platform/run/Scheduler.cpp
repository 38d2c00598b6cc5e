/*
 * Runs coroutines step by step and calls named operations later, both by the run's clock. A
 * sequence's first step runs inside startSequence; later ones come from resumeDueSequences or
 * resumeEndOfFrame. A suspend function called during a step records a wake entry and changes the
 * sequence's state, which resume() then reads to keep or free the slot. Stopping a sequence does
 * not search for its wake entry: the entry goes stale and is skipped when it comes up.
 */
#include "platform/run/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/run/Clock.h"
#include "platform/run/RunLog.h"

Scheduler::Scheduler(const Clock& clock, RunLog& log) : clock_(clock), log_(log) {}

// ---- timed sequences ------------------------------------------------------------------------
SequenceHandle Scheduler::startSequence(Component& owner, TimedSequence seq) {
    // From here the coroutine must be destroyed by hand on any path that does not put it in the
    // table.
    TimedSequence::Handle h = seq.release();
    if (!h) return {};
    SceneObject& object = owner.gameObject();
    if (!object.activeInHierarchy() || object.removalPending()) {
        log_.error("cannot start a sequence of " + owner.typeName() + " on inactive object " + object.path());
        h.destroy();
        return {};
    }
    const auto id = sequences_.acquire();
    sequences_[id.index] = {h, &owner, Sequence::State::Running};
    // Set before the first step, because a wait begun in that step finds its table entry through
    // this number.
    h.promise().slot = id.index;
    owner.sequenceSlots_.push_back(id.index);
    // If the sequence finishes in this step, its slot is freed before the return and the handle
    // below already matches nothing.
    resume(id.index);
    return SequenceHandle(id.index, id.generation);
}

void Scheduler::resume(uint32_t slot) {
    sequences_[slot].state = Sequence::State::Running;
    TimedSequence::Handle h = sequences_[slot].h;
    h.resume();
    // Looked up again: a sequence started inside this step may have grown the table.
    const Sequence::State state = sequences_[slot].state;
    // A wait begun in the step has replaced Running with Timed, NextFrame or EndOfFrame, and those
    // states keep the slot.
    if (h.done()) {
        // Rethrown inside the guard, so that it can become an error line in the log.
        if (auto err = h.promise().error) log_.guarded([&] { std::rethrow_exception(err); });
        freeSequence(slot);
    } else if (state == Sequence::State::Stopped || state == Sequence::State::Running) {
        freeSequence(slot);  // stopped while running, or suspended on something unknown
    }
}

void Scheduler::freeSequence(uint32_t slot) {
    if (!sequences_.inUse(slot)) return;
    Sequence& s = sequences_[slot];
    if (s.owner) std::erase(s.owner->sequenceSlots_, slot);
    // Copied out because release() resets the entry to an empty Sequence.
    TimedSequence::Handle h = s.h;
    sequences_.release(slot);
    h.destroy();  // last: the coroutine's locals may stop other sequences as they go
}

void Scheduler::stopSequence(const SequenceHandle& handle) {
    // A handle taken at generation 1 no longer matches once the slot is freed (2) or used again
    // (3).
    if (!sequences_.holds({handle.slot(), handle.generation()})) return;
    Sequence& s = sequences_[handle.slot()];
    if (s.state == Sequence::State::Running)
        s.state = Sequence::State::Stopped;  // destroyed when its current step returns
    else if (s.state != Sequence::State::Stopped)
        freeSequence(handle.slot());
}

// A sequence stopped during its own step counts as not running, though it holds its slot until the
// step returns.
bool Scheduler::sequenceRunning(const SequenceHandle& handle) const {
    return sequences_.holds({handle.slot(), handle.generation()}) &&
           sequences_[handle.slot()].state != Sequence::State::Stopped;
}

void Scheduler::stopSequencesOf(Component& c) {
    // Handles taken first: stopping frees slots, and a coroutine's locals may stop (or start)
    // others as they go. One sequence, the usual case, needs no list of them.
    auto handleOf = [this](uint32_t slot) { return SequenceHandle(slot, sequences_.generation(slot)); };
    if (c.sequenceSlots_.size() == 1) {
        stopSequence(handleOf(c.sequenceSlots_.front()));
        return;
    }
    std::vector<SequenceHandle> handles;
    handles.reserve(c.sequenceSlots_.size());
    for (uint32_t slot : c.sequenceSlots_) handles.push_back(handleOf(slot));
    // If an earlier stop freed one of these slots and it was taken again, the generation differs
    // and the newcomer is left alone.
    for (const SequenceHandle& h : handles) stopSequence(h);
}

// Without an id the caller adds no wake entry, and resume() frees the stopped sequence when the
// step returns.
inline std::optional<Scheduler::SequenceId> Scheduler::beginWait(TimedSequence::Handle h, Sequence::State wait) {
    const uint32_t slot = h.promise().slot;
    if (!sequences_.inUse(slot)) return std::nullopt;
    Sequence& s = sequences_[slot];
    if (s.state != Sequence::State::Running) return std::nullopt;  // stopped during its step
    s.state = wait;
    return sequences_.idOf(slot);
}

void Scheduler::suspendTimed(TimedSequence::Handle h, double seconds) {
    // A negative wait counts as 0. Even a zero wait begun in frame 10 resumes in frame 11 at the
    // earliest.
    if (auto id = beginWait(h, Sequence::State::Timed))
        timed_.push(clock_.time() + std::max(0.0, seconds), {clock_.frame() + 1, *id});
}

void Scheduler::suspendNextFrame(TimedSequence::Handle h) {
    // The order number comes from timed_, so that resumeDueSequences() can sort both kinds of wait
    // together.
    if (auto id = beginWait(h, Sequence::State::NextFrame))
        nextFrame_.push_back({0, timed_.takeOrder(), {clock_.frame() + 1, *id}});
}

void Scheduler::suspendEndOfFrame(TimedSequence::Handle h) {
    if (auto id = beginWait(h, Sequence::State::EndOfFrame))
        endOfFrame_.push_back({0, timed_.takeOrder(), {clock_.frame(), *id}});
}

void Scheduler::resumeList(const std::vector<WakeEntry>& due) {
    for (const WakeEntry& w : due) {
        const auto id = w.payload.id;
        // An earlier sequence in this same list may have stopped this one, and its slot may even
        // hold another by now.
        if (!sequences_.holds(id) || sequences_[id.index].state == Sequence::State::Stopped) continue;
        resume(id.index);
    }
}

void Scheduler::resumeDueSequences() {
    const long long frame = clock_.frame();
    due_.clear();
    notYet_.clear();
    const double limit = clock_.dueLimit();
    while (timed_.dueBy(limit)) {
        WakeEntry w = timed_.pop();
        // A wait begun in this frame ends in a later one, without holding up the others due now.
        (w.payload.notBeforeFrame > frame ? notYet_ : due_).push_back(w);
    }
    // Put back only after the loop: inside it they would still be due and be popped again without
    // end.
    for (const WakeEntry& w : notYet_) timed_.restore(w);
    auto ready = [frame](const WakeEntry& w) { return w.payload.notBeforeFrame <= frame; };
    for (const WakeEntry& w : nextFrame_)
        if (ready(w)) due_.push_back(w);
    std::erase_if(nextFrame_, ready);
    if (due_.empty()) return;
    // Waits with order 4 due at 1.3 and order 5 due at 1.2, both reached in one frame, resume as
    // 4, then 5.
    auto byWaitOrder = [](const WakeEntry& a, const WakeEntry& b) { return a.order < b.order; };
    if (!std::is_sorted(due_.begin(), due_.end(), byWaitOrder)) std::sort(due_.begin(), due_.end(), byWaitOrder);
    resumeList(due_);
}

void Scheduler::resumeEndOfFrame() {
    // Taken out first, since a resumed sequence may wait for the end of the frame again; that
    // entry belongs to the next pass, not to the list being walked.
    const std::vector<WakeEntry> due = std::move(endOfFrame_);
    endOfFrame_.clear();
    resumeList(due);
}

// ---- delayed calls --------------------------------------------------------------------------
void Scheduler::invoke(Component& c, const std::string& opName, double delay, double period, bool repeating) {
    const OpInfo* op = c.typeInfo().op(opName);
    if (!op) {
        log_.error(c.typeName() + " on " + c.gameObject().path() + " has no operation " + opName);
        return;
    }
    if (op->takesArgument) {
        log_.error(c.typeName() + "." + opName + " takes an argument and cannot be a delayed call");
        return;
    }
    if (repeating && period <= 0) {
        log_.error(c.typeName() + "." + opName + ": a repeating call needs a period above 0");
        return;
    }
    const uint32_t slot = calls_.acquire().index;
    // The life handle is what later tells whether the target pointer may still be used.
    calls_[slot] = {&c, LifeHandle(c.lifeToken()), op, period, repeating};
    callsDue_.push(clock_.time() + std::max(0.0, delay), slot);
}

void Scheduler::runDueCalls() {
    // Calls requested during this pass wait for the next pass (a zero-delay call made in the
    // delayed-call step runs at the end of the frame).
    const uint64_t before = callsDue_.nextOrder();
    const double limit = clock_.dueLimit();
    deferredCalls_.clear();
    while (callsDue_.dueBy(limit)) {
        const auto key = callsDue_.pop();
        // A repeating call also comes back with a new order, so it runs at most once a pass: due
        // at 1.0 with period 0.1 and limit 1.35, it runs once and its 1.1 turn is deferred. Calls
        // whose component is gone go to runCall at once, which frees their slot.
        if (key.order >= before && calls_[key.payload].life.alive())
            deferredCalls_.push_back(key);
        else
            runCall(key);
    }
    for (const auto& key : deferredCalls_) callsDue_.restore(key);
}

void Scheduler::runCall(const DueHeap<uint32_t>::Entry& key) {
    const uint32_t slot = key.payload;
    if (calls_[slot].life.alive()) {
        Component* target = calls_[slot].target;
        const OpInfo* op = calls_[slot].op;
        // A fault is logged and does not end a repeating call.
        guardedCall([&] { op->invoke(*target, nullptr, nullptr); }, [this]() -> RunLog& { return log_; });
        // Looked up again: the call may have requested others and grown the table.
        const Call& after = calls_[slot];
        if (after.repeating && after.life.alive()) {
            // Counted from the due time, not from now, so lateness does not add up: due at 2.0
            // with period 0.5 but run at 2.03, it is next due at 2.5.
            callsDue_.push(key.due + after.period, slot);
            return;
        }
    }
    calls_.release(slot);  // done, or its component is gone
}
