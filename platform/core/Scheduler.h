#pragma once
// The world's timetable: timed sequences, delayed calls and delayed destruction, all on the
// world's clock. It owns what it schedules and never calls back into the world: sequences and
// delayed calls run through the fault boundary, and destruction that falls due is handed back for
// the world to carry out.

#include "platform/core/Anchor.h"
#include "platform/core/Sequence.h"
#include "platform/core/Time.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class Scheduler {
  public:
    explicit Scheduler(const Time& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Nothing scheduled: the frame's scheduling phase has nothing to do.
    bool Idle() const { return sequences_.empty() && delayedCalls_.empty() && delayedDestroys_.empty(); }

    // --- Sequences -------------------------------------------------------------------------------
    // Takes the coroutine over and runs it up to its first wait before returning.
    SequenceId Start(Component& owner, Sequence::Handle handle);
    // Stops the owner's sequence `id`, or all of its sequences when `id` is 0.
    void Stop(const Component& owner, SequenceId id = 0);
    // Resumes every sequence whose wait is over. One started meanwhile waits for the next frame.
    void RunDueSequences();

    // --- Delayed calls ---------------------------------------------------------------------------
    void Invoke(const std::shared_ptr<Anchor>& owner, std::string_view operation, float delay);
    // Every delayed call of the owner, or those of one operation.
    void Cancel(const Anchor& owner);
    void Cancel(const Anchor& owner, std::string_view operation);
    bool IsInvoking(const Anchor& owner, std::string_view operation) const;
    // Runs the calls that are due; their owners may have been destroyed meanwhile.
    void RunDueCalls();

    // --- Delayed destruction ---------------------------------------------------------------------
    void DestroyLater(const std::shared_ptr<Anchor>& object, float delay);
    // The live objects whose delay is over, in the order they were scheduled.
    std::vector<std::shared_ptr<Anchor>> TakeDueDestroys();

  private:
    struct RunningSequence {
        SequenceId id;
        Component* owner;  // none once stopped; the frame is freed when no sequence is running
        Sequence::Handle handle;
    };
    struct DelayedCall {
        std::shared_ptr<Anchor> owner;
        std::string operation;
        double dueAt;
    };
    struct DelayedDestroy {
        std::shared_ptr<Anchor> object;
        double dueAt;
    };

    bool Due(const Sequence::Handle& handle) const;
    bool Due(double dueAt) const;
    void Resume(std::size_t index);
    // Frees the frames of stopped sequences once no sequence is running.
    void CollectStopped();

    const Time& clock_;
    std::vector<RunningSequence> sequences_;
    SequenceId nextSequenceId_ = 1;
    // Resumes in flight (and the sequence phase's own walk): stopped frames are freed after them,
    // so that indices into the list stay valid throughout.
    int resumeDepth_ = 0;
    bool sequencesStopped_ = false;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<DelayedDestroy> delayedDestroys_;
};

}  // namespace engine
