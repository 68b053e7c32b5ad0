#include "platform/media/AudioSystem.h"

#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioSystem::AudioSystem(World& /*world*/) {}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::isfinite(volume) ? Clamp(volume, 0.0f, 1.0f) : listenerVolume_;
}

void AudioSystem::Record(AudioPlay play) { plays_.push_back(std::move(play)); }

int AudioSystem::CountPlays(std::string_view clipName) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(), [&](const AudioPlay& p) {
        return p.clip && p.clip->Name() == clipName;
    }));
}

}  // namespace engine
