#pragma once
// A sound asset: a named clip of a given length. Designers share one clip between many sources, so
// fields hold it through AudioClipPtr; none means no clip set.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
  public:
    explicit AudioClip(std::string name, float length = 1.0f);

    // Shared asset handle, the form in which components hold clips.
    static std::shared_ptr<const AudioClip> Make(std::string name, float length = 1.0f);

    const std::string& Name() const { return name_; }
    // Seconds of audio at pitch 1; never negative.
    float Length() const { return length_; }

  private:
    std::string name_;
    float length_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
