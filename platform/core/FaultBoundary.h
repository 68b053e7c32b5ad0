#pragma once
// The one way the engine calls into game code: every hook, sequence resumption, delayed call,
// Signal listener, pointer event, trigger and collision report and piece of main-thread work goes
// through Call. A fault inside that one call (a dead reference dereferenced, any thrown error)
// ends that call only: one log line names the call, the component's type and its object, and
// the engine goes on with the rest of the frame.
//
// The line reads "<hook> of <type> on '<object>' failed: <what>", or "<hook> failed: <what>" for
// work that belongs to no component (main-thread work, a Signal listener wired as a function).

#include <exception>
#include <string_view>
#include <utility>

namespace engine {

class Component;

class FaultBoundary {
  public:
    // Runs `call`; false when it faulted. `detail` names what the hook ran, when that is not
    // the hook itself (the operation of a delayed call or a Signal listener).
    template <class Fn>
    static bool Call(const Component* component, std::string_view hook, std::string_view detail,
                     Fn&& call) noexcept {
        try {
            std::forward<Fn>(call)();
            return true;
        } catch (const std::exception& e) {
            Report(component, hook, detail, e.what());
        } catch (...) {
            Report(component, hook, detail, "unknown error");
        }
        return false;
    }
    template <class Fn>
    static bool Call(const Component* component, std::string_view hook, Fn&& call) noexcept {
        return Call(component, hook, {}, std::forward<Fn>(call));
    }

    // Runs the component's named operation inside the boundary; false when its type has no
    // operation of that name (a faulting one was found, and is reported as a fault).
    static bool CallOperation(Component& component, std::string_view hook,
                              std::string_view operation) noexcept;

  private:
    static void Report(const Component* component, std::string_view hook, std::string_view detail,
                       std::string_view what) noexcept;
};

}  // namespace engine
