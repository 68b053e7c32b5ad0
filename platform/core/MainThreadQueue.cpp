/*
 * Passes callables from posting threads to the frame step through two vectors, the mutex guarding
 * the one Post fills.
 */
#include "platform/core/MainThreadQueue.h"

#include "platform/core/FaultBoundary.h"

namespace engine {

MainThreadQueue::MainThreadQueue(World& /*world*/) {}

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work) {
        return;
    }
    std::lock_guard lock(mutex_);
    posted_.push_back(std::move(work));
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return posted_.size();
}

void MainThreadQueue::BeginFrame(World& /*world*/) {
    {
        std::lock_guard lock(mutex_);
        // Swapped out so the work runs unlocked: a callable that Posts would otherwise deadlock.
        running_.swap(posted_);
    }
    for (auto& work : running_) {
        FaultBoundary::Call(nullptr, "Main-thread work", work);
    }
    running_.clear();
}

}  // namespace engine
