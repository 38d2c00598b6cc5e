#pragma once
// Timed sequences and delayed calls of one run. Each kind waits in a slot table (a sequence's
// handle names its slot and generation) and, when it waits for a time, in a due-time heap; of
// things due together, the one that began waiting first goes first.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/TimedSequence.h"
#include "platform/run/DueHeap.h"
#include "platform/run/SlotTable.h"

class Clock;
class Component;
class RunLog;
struct OpInfo;

class Scheduler {
public:
    Scheduler(const Clock& clock, RunLog& log);

    // ---- timed sequences ------------------------------------------------------------------
    SequenceHandle startSequence(Component& owner, TimedSequence seq);  // runs its first step now
    void stopSequence(const SequenceHandle& h);
    bool sequenceRunning(const SequenceHandle& h) const;
    void stopSequencesOf(Component& c);
    void suspendTimed(TimedSequence::Handle h, double seconds);
    void suspendNextFrame(TimedSequence::Handle h);
    void suspendEndOfFrame(TimedSequence::Handle h);
    void resumeDueSequences();  // the frame's sequence step
    void resumeEndOfFrame();    // the frame's end
    size_t liveSequences() const { return sequences_.inUseCount(); }

    // ---- delayed calls --------------------------------------------------------------------
    void invoke(Component& c, const std::string& operation, double delay, double period, bool repeating);
    void runDueCalls();  // the frame's delayed-call step, and again at its end

private:
    struct Sequence {
        enum class State : uint8_t { Free, Running, Timed, NextFrame, EndOfFrame, Stopped };
        TimedSequence::Handle h;
        Component* owner = nullptr;
        State state = State::Free;
    };
    using SequenceId = SlotTable<Sequence>::Id;
    struct Wake {
        long long notBeforeFrame;
        SequenceId id;
    };
    using WakeEntry = DueHeap<Wake>::Entry;
    struct Call {
        Component* target = nullptr;
        LifeHandle life;
        const OpInfo* op = nullptr;
        double period = 0;
        bool repeating = false;
    };

    // A sequence whose step is running starts to wait: its id, or none when it was stopped.
    std::optional<SequenceId> beginWait(TimedSequence::Handle h, Sequence::State wait);
    void resume(uint32_t slot);
    void freeSequence(uint32_t slot);
    void resumeList(const std::vector<WakeEntry>& due);
    void runCall(const DueHeap<uint32_t>::Entry& key);  // runs it, or lets it go when its component is gone

    const Clock& clock_;
    RunLog& log_;

    SlotTable<Sequence> sequences_;
    DueHeap<Wake> timed_;
    std::vector<WakeEntry> nextFrame_;   // resumed in the next frame's sequence step
    std::vector<WakeEntry> endOfFrame_;
    std::vector<WakeEntry> due_, notYet_;  // kept between frames for their capacity

    SlotTable<Call> calls_;
    DueHeap<uint32_t> callsDue_;         // call slots by due time
    std::vector<DueHeap<uint32_t>::Entry> deferredCalls_;
};
