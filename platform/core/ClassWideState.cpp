#include "platform/core/ClassWideState.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Prefs.h"
#include "platform/core/Random.h"

#include <vector>

namespace engine {

namespace {

// Filled by namespace-scope initialisers of other files, so made on first use.
std::vector<ClassWideState::Reset>& Resets() {
    static std::vector<ClassWideState::Reset> resets;
    return resets;
}

// The core's own: where lines go, where files live (and no injected write fault), what Prefs
// holds in memory, and the random sequence.
void ResetCore() {
    Log::SetSink({});
    Files::SetDataFolder(Files::DefaultDataFolder());
    Files::SetWriteFault(std::nullopt);
    Prefs::Reload();
    Random::Seed(Random::kDefaultSeed);
}

}  // namespace

bool ClassWideState::Register(Reset reset) {
    if (reset != nullptr) {
        Resets().push_back(reset);
    }
    return true;
}

void ClassWideState::ResetAll() {
    ResetCore();
    for (Reset reset : Resets()) {
        reset();
    }
}

}  // namespace engine
