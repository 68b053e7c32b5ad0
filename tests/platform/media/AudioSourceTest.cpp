/*
 * Checks which sounds an AudioSource reports as played, at what volume and for how long. Every
 * accepted play is recorded twice, on the source itself and in the world's AudioSystem, with the
 * volume worked out at that moment. Playing time then runs down as the world steps, on real time.
 * Missing clips and disabled sources are refused with a log line and recorded in neither place.
 */
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioSystem.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::World;

class AudioSourceTest : public ::testing::Test {
  protected:
    World world;
    // Half a second long; the length decides how long a source counts as playing.
    engine::AudioClipPtr click = AudioClip::Make("click", 0.5f);
    engine::AudioClipPtr pickup = AudioClip::Make("pickup", 0.5f);
    AudioSource* source = world.CreateObject("Sounds").AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, OneShotsInTheSameFrameAreAllRecordedAndOverlap) {
    source->volume = 0.8f;
    source->PlayOneShot(click);
    source->PlayOneShot(pickup, 0.5f);
    source->PlayOneShot(click);

    ASSERT_EQ(source->Plays().size(), 3u);
    EXPECT_EQ(source->Plays()[0].clip, click);
    EXPECT_EQ(source->Plays()[1].clip, pickup);
    EXPECT_FLOAT_EQ(source->Plays()[0].volume, 0.8f);
    // 0.8 times 0.5 gives 0.4.
    EXPECT_FLOAT_EQ(source->Plays()[1].volume, 0.4f) << "volume scale multiplies the source volume";
    EXPECT_TRUE(source->Plays()[1].oneShot);
    EXPECT_EQ(source->CountPlays("click"), 2);
    EXPECT_EQ(world.Service<AudioSystem>().CountPlays("click"), 2);
    // The system keeps the plays of all sources in one list, so each entry carries the name of the
    // object it came from.
    EXPECT_EQ(world.Service<AudioSystem>().Plays()[1].sourceObject, "Sounds");
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayingLastsForTheClipAndKeepsOnWhileTheGameIsPaused) {
    source->clip = AudioClip::Make("music", 1.0f);
    source->Play();
    world.SetTimeScale(0.0f);
    // Three steps of 0.25 s make 0.75 s, short of the 1 s clip; the two further steps reach 1.25
    // s, past its end.
    world.Run(3, 0.25f);
    EXPECT_TRUE(source->IsPlaying()) << "audio runs on real time, not game time";
    world.Run(2, 0.25f);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    // 2.5 s is well past the clip's end, so looping alone keeps it playing until Stop.
    world.Run(10, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenEnabled) {
    engine::Object& holder = world.CreateObject("Music");
    // The object is switched off first so that the clip can be set before the source wakes; on an
    // active object it would wake with no clip.
    holder.SetActive(false);
    auto* music = holder.AddComponent<AudioSource>();
    music->clip = AudioClip::Make("theme", 10.0f);
    EXPECT_TRUE(music->Plays().empty());
    holder.SetActive(true);
    ASSERT_EQ(music->Plays().size(), 1u);
    // Starting on awake counts as a normal Play of the source's clip, not as a one-shot.
    EXPECT_FALSE(music->Plays()[0].oneShot);
    holder.SetActive(false);
    // Switching the object off stops the sound, though the 10 s clip has hardly begun.
    EXPECT_FALSE(music->IsPlaying());
}

TEST_F(AudioSourceTest, MissingClipOrDisabledSourcePlaysNothingAndSaysWhy) {
    engine::LogCapture log;
    source->PlayOneShot(nullptr);
    source->SetEnabled(false);
    source->PlayOneShot(click);
    EXPECT_TRUE(source->Plays().empty());
    EXPECT_TRUE(world.Service<AudioSystem>().Plays().empty());
    ASSERT_EQ(log.Lines().size(), 2u);
    // The second line belongs to the disabled source; the first was for the missing clip.
    EXPECT_NE(log.Lines()[1].find("disabled"), std::string::npos);
}

TEST_F(AudioSourceTest, VolumeIsClampedAndMuteSilences) {
    // The field takes any number; the clamp to 1 shows in the recorded play.
    source->volume = 3.0f;
    source->PlayOneShot(click);
    source->mute = true;
    source->PlayOneShot(click);
    EXPECT_FLOAT_EQ(source->Plays()[0].volume, 1.0f);
    // A muted play is still recorded, at volume 0, and the earlier record keeps its own volume.
    EXPECT_FLOAT_EQ(source->Plays()[1].volume, 0.0f);
}

TEST_F(AudioSourceTest, CopyKeepsSettingsButNotPlays) {
    source->clip = click;
    source->volume = 0.3f;
    // Turned off so that the copy does not start the clip on waking, which would put a play in its
    // list.
    source->playOnAwake = false;
    source->PlayOneShot(click);
    AudioSource* copy = world.Instantiate(*source);
    EXPECT_EQ(copy->clip, click);
    EXPECT_FLOAT_EQ(copy->volume, 0.3f);
    EXPECT_TRUE(copy->Plays().empty());
}

}  // namespace
