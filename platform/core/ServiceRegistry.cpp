#include "platform/core/ServiceRegistry.h"

#include <algorithm>

namespace engine {

void ServiceRegistry::Add(std::type_index type, std::unique_ptr<EngineService> service) {
    EngineService* raw = service.get();
    services_.emplace(type, std::move(service));
    made_.push_back(raw);
    if (walking_ > 0) {
        // The walk in progress must not see its list change; the newcomer joins after it.
        joining_.push_back(raw);
        return;
    }
    InsertInOrder(raw);
}

void ServiceRegistry::InsertInOrder(EngineService* service) {
    auto it = std::upper_bound(
        order_.begin(), order_.end(), service,
        [](const EngineService* a, const EngineService* b) { return a->Order() < b->Order(); });
    order_.insert(it, service);
}

void ServiceRegistry::Clear() {
    order_.clear();
    joining_.clear();
    // A service may use one made before it (the event system its input) until it is gone.
    while (!made_.empty()) {
        EngineService* last = made_.back();
        made_.pop_back();
        for (auto it = services_.begin(); it != services_.end(); ++it) {
            if (it->second.get() == last) {
                services_.erase(it);
                break;
            }
        }
    }
}

}  // namespace engine
