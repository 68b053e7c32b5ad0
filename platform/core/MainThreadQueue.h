#pragma once
// Work from other threads for the engine thread. Any thread may Post; the work runs at the start
// of the next frame, on the thread that steps the world, in posting order, each piece through the
// fault boundary. A world made from WorldDef::Defaults() has the queue from the start; otherwise
// get it on the engine thread (World::Service<MainThreadQueue>()) before handing it to another
// thread: making a service is not thread-safe, posting is.

#include "platform/core/EngineService.h"

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue : public EngineService {
  public:
    explicit MainThreadQueue(World& world);

    // Runs before every other service, so posted work sees the frame from its very start.
    int Order() const override { return -1000; }
    void BeginFrame(World& world) override;

    // Safe from any thread. Work posted while the queue runs waits for the next frame.
    void Post(std::function<void()> work);
    std::size_t Pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> running_;  // engine thread only
};

}  // namespace engine
