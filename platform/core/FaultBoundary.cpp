/*
 * Runs named operations inside the boundary and turns a caught fault into one log line.
 * CallOperation hands its work to Call, whose catch blocks use Report.
 */
#include "platform/core/FaultBoundary.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include <string>

namespace engine {

bool FaultBoundary::CallOperation(Component& component, std::string_view hook,
                                  std::string_view operation) noexcept {
    // Starts true because a throw skips the assignment: an operation that faults still counts as
    // found.
    bool found = true;
    Call(&component, hook, operation, [&] { found = component.CallOperation(operation); });
    return found;
}

void FaultBoundary::Report(const Component* component, std::string_view hook, std::string_view detail,
                           std::string_view what) noexcept {
    // Building the line can itself throw, and an exception leaving a noexcept function would end
    // the program.
    try {
        std::string line(hook);
        if (!detail.empty()) {
            line += ' ';
            line += detail;
        }
        if (component != nullptr) {
            line += " of " + component->Type().name + " on '" + component->GetObject().Name() + "'";
        }
        line += " failed: ";
        line += what;
        Log::Write(line);
    } catch (...) {
        // Out of memory while reporting: the fault stays contained, unreported.
    }
}

}  // namespace engine
