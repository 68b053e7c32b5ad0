/*
 * Keeps both kinds of listener in one list and tells them apart at each Invoke by whether the
 * callback is set. An operation goes through the fault boundary by its name.
 */
#include "platform/core/Signal.h"

#include "platform/core/Component.h"
#include "platform/core/FaultBoundary.h"
#include "platform/core/Log.h"

namespace engine {

void Signal::AddListener(std::function<void()> callback) {
    listeners_.push_back({std::move(callback), {}, {}});
}

void Signal::AddListener(Ref<Component> target, std::string operation) {
    listeners_.push_back({{}, std::move(target), std::move(operation)});
}

void Signal::RemoveAllListeners() { listeners_.clear(); }

void Signal::Invoke() const {
    // A listener may rewire this signal; run the list as it stood when invoked.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        if (listener.callback) {
            FaultBoundary::Call(nullptr, "Signal listener", listener.callback);
        } else if (Component* target = listener.target.Get()) {
            // A missing operation is logged each time the signal is invoked, and the listeners
            // after it still run.
            if (!FaultBoundary::CallOperation(*target, "Signal listener", listener.operation)) {
                Log::Write("Signal listener " + listener.operation + " not found on " + target->Type().name);
            }
        }
    }
}

}  // namespace engine
