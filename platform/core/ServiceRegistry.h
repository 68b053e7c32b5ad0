#pragma once
// The world's services, one of each type, walked in ascending Order(). It keeps them and walks
// them; the world decides when a service is made and what it is made with.

#include "platform/core/EngineService.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class ServiceRegistry {
  public:
    ServiceRegistry() = default;
    ServiceRegistry(const ServiceRegistry&) = delete;
    ServiceRegistry& operator=(const ServiceRegistry&) = delete;

    template <class S>
    S* Find() const {
        auto it = services_.find(std::type_index(typeid(S)));
        return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
    }
    // The service of type S, made by `make` (which returns a std::unique_ptr<S>) if there is none.
    // A service may make others while it is being made; they join first.
    template <class S, class Make>
    S& FindOrMake(Make&& make) {
        if (S* found = Find<S>()) {
            return *found;
        }
        std::unique_ptr<S> service = std::forward<Make>(make)();
        S& made = *service;
        Add(std::type_index(typeid(S)), std::move(service));
        return made;
    }

    // Runs `fn` on every service in order. A service made during the walk joins after it.
    template <class Fn>
    void ForEach(Fn&& fn) {
        ++walking_;
        for (EngineService* service : order_) {
            fn(*service);
        }
        if (--walking_ == 0 && !joining_.empty()) {
            for (EngineService* service : std::exchange(joining_, {})) {
                InsertInOrder(service);
            }
        }
    }

    // Destroys every service, the most recently made first.
    void Clear();

  private:
    void Add(std::type_index type, std::unique_ptr<EngineService> service);
    void InsertInOrder(EngineService* service);

    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
    // In order of making, for Clear.
    std::vector<EngineService*> made_;
    std::vector<EngineService*> order_;
    int walking_ = 0;
    std::vector<EngineService*> joining_;
};

}  // namespace engine
