#pragma once
// A sound emitter on a scene object. Play starts its own clip (replacing what it played before);
// PlayOneShot fires a clip on top of whatever is playing, so overlapping requests are all heard.
// Every play is recorded on the source and in the world's AudioSystem.

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioPlay.h"

#include <string_view>
#include <vector>

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    // Copies the settings; a copy has played nothing yet.
    AudioSource(const AudioSource& other);

    AudioClipPtr clip;
    float volume = 1.0f;  // 0 … 1; values outside are clamped when a sound starts
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    // Starts `clip` whenever the source is enabled, as music sources do.
    bool playOnAwake = true;

    void OnEnable() override;
    void OnDisable() override;

    void Play();
    void Stop();
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // True while the own clip or a one-shot is still sounding (game pauses do not stop audio).
    bool IsPlaying() const;

    const std::vector<AudioPlay>& Plays() const { return plays_; }
    int CountPlays(std::string_view clipName) const;
    void ClearPlays() { plays_.clear(); }

    static void RegisterOperations(Operations<AudioSource>& ops);

  private:
    bool CanPlay(const AudioClipPtr& requested, std::string_view operation) const;
    void Record(const AudioClipPtr& played, float volumeScale, bool oneShot);
    double Now() const;
    double Duration(const AudioClip& played) const;

    std::vector<AudioPlay> plays_;
    bool playing_ = false;
    double playStart_ = 0.0;
    double oneShotsEnd_ = 0.0;
};

}  // namespace engine
