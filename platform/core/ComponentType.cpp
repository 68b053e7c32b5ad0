/*
 * Backs the type record with its run-time lookups: operations by name, a fresh table of cast
 * answers, slot numbers and readable type names.
 */
#include "platform/core/ComponentType.h"

#include <cxxabi.h>

#include <atomic>
#include <cstdlib>

namespace engine {

const std::function<void(Component&)>* ComponentType::FindOperation(std::string_view operation) const {
    // The returned pointer refers into the map, so it lasts only as long as that entry.
    auto it = operations.find(std::string(operation));
    return it == operations.end() ? nullptr : &it->second;
}

std::unique_ptr<std::atomic<std::int32_t>[]> ComponentType::NewCastAnswers() {
    auto answers = std::make_unique<std::atomic<std::int32_t>[]>(kCastSlots);
    for (std::size_t i = 0; i < kCastSlots; ++i) {
        // A zeroed entry would read as a valid offset of 0, so each one is marked unknown
        // explicitly.
        answers[i].store(kCastUnknown, std::memory_order_relaxed);
    }
    return answers;
}

namespace detail {
    std::size_t NewCastSlot() {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
}  // namespace detail

std::string DemangledName(const std::type_info& info) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : info.name();
    std::free(demangled);
    // Types are known by their own name, without namespaces.
    const auto colon = name.rfind("::");
    // "engine::Component" has its last "::" at 6, so the name starts at 8: "Component".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace engine
