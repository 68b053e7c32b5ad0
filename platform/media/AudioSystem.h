#pragma once
// The world's audio output: the listener volume and pause, and the log of every sound that any
// source played, in request order, so that tests and the app can hear what the game asked for.

#include "platform/core/EngineService.h"
#include "platform/media/AudioPlay.h"

#include <string_view>
#include <vector>

namespace engine {

class World;

class AudioSystem : public EngineService {
  public:
    explicit AudioSystem(World& world);

    // Master volume of the listener, 0 … 1.
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool paused = false;

    void Record(AudioPlay play);
    const std::vector<AudioPlay>& Plays() const { return plays_; }
    // How many recorded plays used the clip of that name.
    int CountPlays(std::string_view clipName) const;
    void ClearPlays() { plays_.clear(); }

  private:
    float listenerVolume_ = 1.0f;
    std::vector<AudioPlay> plays_;
};

}  // namespace engine
