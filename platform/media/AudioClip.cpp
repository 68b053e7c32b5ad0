/*
 * Builds clips whose length is settled once, at construction.
 */
#include "platform/media/AudioClip.h"

#include <cmath>
#include <utility>

namespace engine {

// NaN, infinite, zero and negative lengths all become 0, so duration arithmetic gets a finite
// number.
AudioClip::AudioClip(std::string name, float length)
    : name_(std::move(name)), length_(std::isfinite(length) && length > 0.0f ? length : 0.0f) {}

std::shared_ptr<const AudioClip> AudioClip::Make(std::string name, float length) {
    return std::make_shared<const AudioClip>(std::move(name), length);
}

}  // namespace engine
