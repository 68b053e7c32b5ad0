#pragma once
// A count of the changes to anything UI layout and pointer hits are worked out from: layout
// rectangles, graphics that take hits, canvases, and the objects under them. Caches built from
// layout (the event system's hit grid) note the count they were built at and rebuild once it has
// moved on. It is one count for the whole program, so that a plain layout field can raise it
// without knowing its world: a change in one world only costs the caches of the others a rebuild.

#include <atomic>
#include <cstdint>

namespace engine {

class LayoutVersion {
  public:
    static std::uint64_t Current() { return count_.load(std::memory_order_relaxed); }
    static void Bump() { count_.fetch_add(1, std::memory_order_relaxed); }

  private:
    static inline std::atomic<std::uint64_t> count_{1};
};

}  // namespace engine
