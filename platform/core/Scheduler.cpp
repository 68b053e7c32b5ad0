/*
 * Runs coroutine sequences, delayed calls and delayed destructions against one shared clock. A
 * sequence runs to its first wait inside Start; each wait records in the promise when it may go
 * on, and RunDueSequences resumes those that are due. Stopping or finishing only clears the
 * entry's owner, and CollectStopped frees such entries once no resume is in flight. Delayed calls
 * and destructions hold anchors, so a target that has died in the meantime is noticed and skipped.
 */
#include "platform/core/Scheduler.h"

#include "platform/core/Component.h"
#include "platform/core/FaultBoundary.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void WaitSeconds::await_suspend(Sequence::Handle handle) const noexcept {
    auto& promise = handle.promise();
    promise.waitsForTime = true;
    promise.resumeAt = promise.clock->time + static_cast<double>(seconds);
    // The frame is recorded as well, so even a wait of zero seconds begun in frame 10 goes on in
    // frame 11 at the earliest.
    promise.resumeFrame = promise.clock->frameCount;
}

void NextFrame::await_suspend(Sequence::Handle handle) const noexcept {
    auto& promise = handle.promise();
    // Must be cleared, because an earlier WaitSeconds in the same sequence may have left it set.
    promise.waitsForTime = false;
    promise.resumeFrame = promise.clock->frameCount;
}

Scheduler::Scheduler(const Time& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
    // Entries still listed own their coroutine frames, finished or not, so each is destroyed here.
    for (auto& s : sequences_) {
        s.handle.destroy();
    }
}

// --- Sequences -----------------------------------------------------------------------------------

SequenceId Scheduler::Start(Component& owner, Sequence::Handle handle) {
    // Needed before the first resume, since the waits read the clock through the promise.
    handle.promise().clock = &clock_;
    const SequenceId id = nextSequenceId_++;
    sequences_.push_back({id, &owner, handle});
    Resume(sequences_.size() - 1);
    return id;
}

bool Scheduler::Due(const Sequence::Handle& handle) const {
    const auto& promise = handle.promise();
    // Not due again in the frame in which it suspended, however often this is asked.
    if (clock_.frameCount <= promise.resumeFrame) {
        return false;
    }
    return !promise.waitsForTime || Due(promise.resumeAt);
}

bool Scheduler::Due(double dueAt) const { return clock_.time + kTimeEpsilon >= dueAt; }

void Scheduler::Resume(std::size_t index) {
    // No frame is freed while any resume is in flight, so `index` stays valid throughout.
    const Sequence::Handle handle = sequences_[index].handle;
    ++resumeDepth_;
    // The lambda holds a copy of the handle, because a sequence that starts another can make
    // sequences_ reallocate while it runs.
    FaultBoundary::Call(sequences_[index].owner, "Sequence", [handle] {
        handle.resume();
        // The exception stored in the promise is rethrown inside the boundary so that it is
        // handled there under this owner; the exchange clears it from the promise.
        if (std::exception_ptr fault = std::exchange(handle.promise().fault, nullptr)) {
            std::rethrow_exception(fault);
        }
    });
    --resumeDepth_;
    if (handle.done()) {
        sequences_[index].owner = nullptr;
        sequencesStopped_ = true;
    }
    CollectStopped();
}

void Scheduler::CollectStopped() {
    // Erasing during a resume could destroy the frame that is running and shift the indexes its
    // callers still use. The outermost resume does the work when it ends.
    if (resumeDepth_ > 0 || !sequencesStopped_) {
        return;
    }
    std::erase_if(sequences_, [](RunningSequence& s) {
        if (s.owner != nullptr) {
            return false;
        }
        s.handle.destroy();
        return true;
    });
    sequencesStopped_ = false;
}

// An id of 0 stops every sequence of the owner. A sequence that stops itself still runs on to its
// next wait, as it is only marked here.
void Scheduler::Stop(const Component& owner, SequenceId id) {
    for (auto& s : sequences_) {
        if (s.owner == &owner && (id == 0 || s.id == id)) {
            s.owner = nullptr;
            sequencesStopped_ = true;
        }
    }
    CollectStopped();
}

void Scheduler::RunDueSequences() {
    // Sequences started while the due ones run have already run to their first wait; they are
    // past `count` and wait for the next frame.
    ++resumeDepth_;
    // The raised depth holds back removal for the whole pass, so entries below `count` keep their
    // places while the list may grow behind them.
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An earlier sequence in this pass may have stopped this one, which leaves its entry in
        // place without an owner.
        if (sequences_[i].owner != nullptr && Due(sequences_[i].handle)) {
            Resume(i);
        }
    }
    --resumeDepth_;
    CollectStopped();
}

// --- Delayed calls -------------------------------------------------------------------------------

void Scheduler::Invoke(const std::shared_ptr<Anchor>& owner, std::string_view operation, float delay) {
    // A negative delay counts as zero, so the call is due at the next RunDueCalls.
    delayedCalls_.push_back({owner, std::string(operation), clock_.time + std::max(0.0f, delay)});
}

void Scheduler::Cancel(const Anchor& owner) {
    std::erase_if(delayedCalls_, [&owner](const DelayedCall& call) { return call.owner.get() == &owner; });
}

void Scheduler::Cancel(const Anchor& owner, std::string_view operation) {
    std::erase_if(delayedCalls_, [&owner, operation](const DelayedCall& call) {
        return call.owner.get() == &owner && call.operation == operation;
    });
}

bool Scheduler::IsInvoking(const Anchor& owner, std::string_view operation) const {
    return std::any_of(delayedCalls_.begin(), delayedCalls_.end(),
                       [&owner, operation](const DelayedCall& call) {
                           return call.owner.get() == &owner && call.operation == operation;
                       });
}

void Scheduler::RunDueCalls() {
    if (delayedCalls_.empty()) {
        return;
    }
    // Calls made by the due ones join the list and wait for their own time.
    std::vector<DelayedCall> due;
    // Due calls leave the list before the first one runs, because a call may itself Invoke or
    // Cancel and so change delayedCalls_.
    std::erase_if(delayedCalls_, [&](const DelayedCall& call) {
        if (Due(call.dueAt)) {
            due.push_back(call);
            return true;
        }
        return false;
    });
    for (const DelayedCall& call : due) {
        // Looked up just before each call, since an earlier one may have destroyed the component;
        // the anchor itself is kept alive by `call`.
        Component* c = call.owner->component;
        if (c == nullptr) {
            continue;
        }
        if (!FaultBoundary::CallOperation(*c, "Delayed call", call.operation)) {
            Log::Write("Trying to Invoke method: " + c->Type().name + "." + call.operation +
                       " couldn't be called.");
        }
    }
}

// --- Delayed destruction -------------------------------------------------------------------------

void Scheduler::DestroyLater(const std::shared_ptr<Anchor>& object, float delay) {
    delayedDestroys_.push_back({object, clock_.time + delay});
}

// Hands the due objects to the caller and destroys nothing itself. An object queued twice can
// appear twice in the result.
std::vector<std::shared_ptr<Anchor>> Scheduler::TakeDueDestroys() {
    std::vector<std::shared_ptr<Anchor>> due;
    if (delayedDestroys_.empty()) {
        return due;
    }
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        // Already destroyed by other means: the entry is dropped without waiting for its time.
        if (d.object->object == nullptr) {
            return true;
        }
        if (Due(d.dueAt)) {
            due.push_back(d.object);
            return true;
        }
        return false;
    });
    return due;
}

}  // namespace engine
