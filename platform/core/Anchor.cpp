/*
 * Redirects anchors through the table of the innermost RemapScope on the current thread.
 */
#include "platform/core/Anchor.h"

namespace engine::detail {

namespace {
thread_local const RemapTable* activeTable = nullptr;
}

// Only the table's address is kept, so it must outlive the scope; nested scopes must end in
// reverse order.
RemapScope::RemapScope(const RemapTable& table) : previous_(activeTable) { activeTable = &table; }

RemapScope::~RemapScope() { activeTable = previous_; }

std::shared_ptr<Anchor> Remap(const std::shared_ptr<Anchor>& anchor) {
    if (activeTable == nullptr || !anchor) {
        return anchor;
    }
    auto it = activeTable->find(anchor.get());
    return it == activeTable->end() ? anchor : it->second;
}

}  // namespace engine::detail
