#pragma once
// One event of the ad SDK: a list of handlers that the SDK raises from whichever thread delivers its
// events. Adding, removing and raising are safe from any thread. A handler is removed by dropping
// the Subscription that Add returned; once that returns the handler is not running on any other
// thread and never runs again, so it may capture what dies right after.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace ads {

// Keeps a handler registered while it lives. It must not outlive the event it came from.
class Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    bool Active() const { return static_cast<bool>(cancel_); }
    void Cancel() {
        if (auto cancel = std::exchange(cancel_, {})) {
            cancel();
        }
    }

  private:
    std::function<void()> cancel_;
};

template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(const Args&...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    [[nodiscard]] Subscription Add(Handler handler) {
        std::lock_guard lock(mutex_);
        const std::uint64_t id = nextId_++;
        handlers_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return Subscription([this, id] { Remove(id); });
    }

    std::size_t HandlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

    // Calls every handler in the order added. A handler may add or remove handlers, of this event
    // too; the change applies from the next raise.
    void Raise(const Args&... args) const {
        // Held across the calls so that a removal on another thread waits for them to finish.
        std::lock_guard raising(raising_);
        std::vector<std::shared_ptr<Handler>> current;
        {
            std::lock_guard lock(mutex_);
            current.reserve(handlers_.size());
            for (const Entry& entry : handlers_) {
                current.push_back(entry.handler);
            }
        }
        for (const auto& handler : current) {
            (*handler)(args...);
        }
    }

  private:
    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };

    void Remove(std::uint64_t id) {
        {
            std::lock_guard lock(mutex_);
            std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
        }
        // Waits out a raise in flight on another thread; recursive, so a handler may remove itself.
        std::lock_guard wait(raising_);
    }

    mutable std::mutex mutex_;
    mutable std::recursive_mutex raising_;
    std::vector<Entry> handlers_;
    std::uint64_t nextId_ = 1;
};

}  // namespace ads
