/*
 * Gathers the plays of all sources into one world-wide list, beside a listener volume that is not
 * applied to the recorded volumes.
 */
#include "platform/media/AudioSystem.h"

#include "platform/math/Math.h"

#include <cmath>
#include <utility>

namespace engine {

AudioSystem::AudioSystem(World& /*world*/) {}

void AudioSystem::SetListenerVolume(float volume) {
    // NaN or infinity leaves the previous volume in place; 1.5 becomes 1.
    listenerVolume_ = std::isfinite(volume) ? Clamp(volume, 0.0f, 1.0f) : listenerVolume_;
}

void AudioSystem::Record(AudioPlay play) { plays_.push_back(std::move(play)); }

int AudioSystem::CountPlays(std::string_view clipName) const { return CountPlaysOf(plays_, clipName); }

}  // namespace engine
