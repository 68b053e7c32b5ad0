/*
 * Works out what a source is sounding by arithmetic on the world's unscaled clock. Play and
 * PlayOneShot both pass CanPlay, note a start or end time, then call Record, which stores one
 * entry here and one in the world's AudioSystem. IsPlaying later compares those times with the
 * clock, so nothing needs updating each frame.
 */
#include "platform/media/AudioSource.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Math.h"
#include "platform/media/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// The play records, playing_ and both times keep their defaults, so a copy of a sounding source
// starts silent.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake) {}

void AudioSource::RegisterOperations(Operations<AudioSource>& ops) {
    ops.Add("Play", &AudioSource::Play);
    ops.Add("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    // Testing clip here keeps a source without one from logging CanPlay's message at every enable.
    if (playOnAwake && clip) {
        Play();
    }
}

void AudioSource::OnDisable() {
    // A source that goes away falls silent, one-shots included.
    Stop();
}

void AudioSource::Play() {
    if (!CanPlay(clip, "Play")) {
        return;
    }
    playing_ = true;
    playStart_ = Now();
    Record(clip, 1.0f, false);
}

void AudioSource::Stop() {
    playing_ = false;
    oneShotsEnd_ = 0.0;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!CanPlay(oneShot, "PlayOneShot")) {
        return;
    }
    if (!std::isfinite(volumeScale) || volumeScale < 0.0f) {
        volumeScale = 0.0f;
    }
    // One end time covers all overlapping one-shots: at pitch 1, a 2 s clip at time 10 sets 12,
    // and a 1 s clip at 10.5 leaves it at 12. Later pitch changes do not move it.
    oneShotsEnd_ = std::max(oneShotsEnd_, Now() + Duration(*oneShot));
    Record(oneShot, volumeScale, true);
}

bool AudioSource::IsPlaying() const {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    const double now = Now();
    if (now < oneShotsEnd_) {
        return true;
    }
    // The own clip's end is computed on each call, so changing pitch, loop or clip after Play
    // changes the answer. playing_ stays true after the clip runs out; only Stop clears it.
    return playing_ && clip && (loop || now < playStart_ + Duration(*clip));
}

int AudioSource::CountPlays(std::string_view clipName) const { return CountPlaysOf(plays_, clipName); }

bool AudioSource::CanPlay(const AudioClipPtr& requested, std::string_view operation) const {
    if (!requested) {
        Log::Write(std::string(operation) + " on '" + GetObject().Name() + "' has no clip to play");
        return false;
    }
    if (!IsActiveAndEnabled()) {
        Log::Write("Can not play a disabled audio source ('" + GetObject().Name() + "', clip '" +
                   requested->Name() + "')");
        return false;
    }
    return true;
}

void AudioSource::Record(const AudioClipPtr& played, float volumeScale, bool oneShot) {
    AudioPlay play;
    play.clip = played;
    play.sourceObject = GetObject().Name();
    const float base = std::isfinite(volume) ? Clamp(volume, 0.0f, 1.0f) : 0.0f;
    // Only the source volume is capped at 1: volume 0.5 with scale 3 records 1.5.
    play.volume = mute ? 0.0f : base * volumeScale;
    play.oneShot = oneShot;
    play.loop = !oneShot && loop;
    play.time = Now();
    play.frame = GetWorld().GetTime().frameCount;
    plays_.push_back(play);
    GetWorld().Service<AudioSystem>().Record(std::move(play));
}

double AudioSource::Now() const { return GetWorld().GetTime().unscaledTime; }

double AudioSource::Duration(const AudioClip& played) const {
    // A stopped pitch would hold the sound forever; treat it as the slowest audible rate.
    const float rate = std::isfinite(pitch) ? std::max(std::abs(pitch), 0.01f) : 1.0f;
    // A 3 s clip lasts 1.5 s at pitch 2 or -2, and about 300 s at pitch 0.
    return played.Length() / rate;
}

}  // namespace engine
