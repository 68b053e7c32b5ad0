#pragma once
// Timed sequences: coroutines that belong to a component and wait in game time.
//
//   engine::Sequence Flash() {
//       light->SetEnabled(true);
//       co_await engine::WaitSeconds(0.1f);
//       light->SetEnabled(false);
//   }
//   StartSequence(Flash());
//
// A sequence runs at once up to its first wait. Waits resume in the frame's sequence phase:
// WaitSeconds once game time has moved on by that much (so nothing resumes while the time scale
// is 0), NextFrame in the next frame. Sequences end with their owner's object being deactivated or
// destroyed, or when the component stops them. A fault inside a sequence ends that sequence, with
// one log line (see FaultBoundary).

#include "platform/core/Time.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Sequence {
  public:
    struct promise_type {
        // The clock waits are measured on; set by the scheduler that runs the sequence.
        const Time* clock = nullptr;
        // When to resume: a game time for timed waits, or a frame number for frame waits.
        double resumeAt = 0.0;
        std::uint64_t resumeFrame = 0;
        bool waitsForTime = false;
        // What escaped the sequence's body; the scheduler reports it once the resume returns.
        std::exception_ptr fault;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

using SequenceId = std::uint64_t;

}  // namespace engine
