#pragma once
// Timed sequences are C++20 coroutines owned by a component:
//
//   TimedSequence LevelManager::StartLevel() {
//       co_await Wait(1);          // scaled seconds
//       ...
//   }
//   crtn = StartSequence(StartLevel());
//
// Starting one runs its first step at once. Waits count scaled game time; NextFrame resumes in
// the next frame's sequence step, EndOfFrame at this frame's end.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

class TimedSequence {
public:
    struct promise_type {
        TimedSequence get_return_object() { return TimedSequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
        uint32_t slot = UINT32_MAX;  // the run's sequence slot while scheduled
    };
    using Handle = std::coroutine_handle<promise_type>;

    TimedSequence(TimedSequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    TimedSequence& operator=(TimedSequence&&) = delete;
    ~TimedSequence() { if (h_) h_.destroy(); }
    Handle release() { return std::exchange(h_, {}); }

private:
    explicit TimedSequence(Handle h) : h_(h) {}
    Handle h_;
};

// Handle by which a started sequence can be stopped early; empty once it has ended.
class SequenceHandle {
public:
    SequenceHandle() = default;
    SequenceHandle(uint32_t slot, uint32_t generation) : slot_(slot), gen_(generation) {}
    bool running() const;  // still scheduled in the current run
    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return gen_; }

private:
    uint32_t slot_ = UINT32_MAX;
    uint32_t gen_ = 0;
};

namespace seqdetail {
void suspendTimed(TimedSequence::Handle h, double seconds);
void suspendNextFrame(TimedSequence::Handle h);
void suspendEndOfFrame(TimedSequence::Handle h);
}  // namespace seqdetail

struct Wait {
    double seconds;
    explicit Wait(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const { seqdetail::suspendTimed(h, seconds); }
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const { seqdetail::suspendNextFrame(h); }
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TimedSequence::Handle h) const { seqdetail::suspendEndOfFrame(h); }
    void await_resume() const noexcept {}
};
