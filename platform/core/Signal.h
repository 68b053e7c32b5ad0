#pragma once
// Signal: a designer-wired list of parameterless callbacks. Content wires listeners either as
// functions or as (component, named operation) pairs; the latter follow a copied hierarchy.

#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;

class Signal {
  public:
    void AddListener(std::function<void()> callback);
    // Calls the operation registered under `operation` for the target's type (see Operations).
    void AddListener(Ref<Component> target, std::string operation);
    void RemoveAllListeners();
    std::size_t ListenerCount() const { return listeners_.size(); }

    // Listeners run in the order added; a listener whose component is gone is skipped, and a
    // fault in one does not keep the others from running.
    void Invoke() const;

  private:
    struct Listener {
        std::function<void()> callback;
        Ref<Component> target;
        std::string operation;
    };
    std::vector<Listener> listeners_;
};

}  // namespace engine
