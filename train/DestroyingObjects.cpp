#include "train/DestroyingObjects.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

void DestroyingObjects::OnStart() { StartSequence(RemoveLater()); }

engine::Sequence DestroyingObjects::RemoveLater() {
    // A wait that is not a positive number of seconds (a NaN from bad data included) would never
    // end, and the effect would stay for good; it takes the shortest wait instead.
    if (waitingTime > 0.0f) {
        co_await engine::WaitSeconds{waitingTime};
    } else {
        co_await engine::NextFrame{};
    }
    GetWorld().Destroy(GetObject());
}
