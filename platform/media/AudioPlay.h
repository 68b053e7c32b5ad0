#pragma once
// One sound that a source was asked to play, as the audio records keep it.

#include "platform/media/AudioClip.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioPlay {
    AudioClipPtr clip;
    std::string sourceObject;  // name of the source's scene object at the time of the play
    float volume = 1.0f;       // effective: source volume × volume scale (before the listener)
    bool oneShot = false;      // PlayOneShot (overlapping) rather than Play (replacing)
    bool loop = false;
    double time = 0.0;  // unscaled time of the request; sound keeps playing while paused
    std::uint64_t frame = 0;
};

// How many of the plays used the clip of that name.
inline int CountPlaysOf(const std::vector<AudioPlay>& plays, std::string_view clipName) {
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const AudioPlay& p) {
        return p.clip && p.clip->Name() == clipName;
    }));
}

}  // namespace engine
