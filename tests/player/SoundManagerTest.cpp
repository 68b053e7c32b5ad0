/*
 * Checks that the sound component finds the AudioSource on its own object when the world first
 * steps, then plays its clips through it as overlapping one-shots. SoundScene puts both components
 * on one object and fills each clip slot; the tests call the play methods directly and read back
 * the source's record of plays. A call made before the first Step, or with no source on the
 * object, leaves nothing behind.
 */
#include "platform/core/Engine.h"
#include "platform/media/AudioSource.h"
#include "player/SoundManager.h"

#include <gtest/gtest.h>

namespace {

struct SoundScene {
    SoundScene() {
        engine::Object& o = world.CreateObject("Sounds");
        source = o.AddComponent<engine::AudioSource>();
        sounds = o.AddComponent<SoundManager>();
        sounds->pickupSound = engine::AudioClip::Make("pickup");
        sounds->inventoryOpenSound = engine::AudioClip::Make("open");
        sounds->clickSound = engine::AudioClip::Make("click");
        sounds->weaponHide = engine::AudioClip::Make("hide");
        sounds->weaponUnhide = engine::AudioClip::Make("unhide");
    }
    // The two pointers below refer to components living in this world, so they last no longer than
    // the scene.
    engine::World world;
    engine::AudioSource* source = nullptr;
    SoundManager* sounds = nullptr;
};

TEST(SoundManager, TakesItsSourceWhenFirstActiveAndPlaysEachSoundAsAOneShot) {
    SoundScene scene;
    scene.sounds->Click();
    EXPECT_TRUE(scene.source->Plays().empty()) << "no source before the first frame";
    scene.world.Step(0.02f);
    ASSERT_EQ(scene.sounds->source.Get(), scene.source);

    scene.sounds->Pickup();
    scene.sounds->InventoryOpen();
    scene.sounds->Click();
    // True stands for putting a weapon away and plays weaponHide, false plays weaponUnhide; hence
    // "hide" before "unhide" in the expected list.
    scene.sounds->WeaponPicking(true);
    scene.sounds->WeaponPicking(false);
    std::vector<std::string> played;
    for (const auto& play : scene.source->Plays()) {
        EXPECT_TRUE(play.oneShot);
        played.push_back(play.clip->Name());
    }
    EXPECT_EQ(played, (std::vector<std::string>{"pickup", "open", "click", "hide", "unhide"}));
}

TEST(SoundManager, TwoSoundsInOneFrameOverlap) {
    SoundScene scene;
    scene.world.Step(0.02f);
    scene.sounds->Pickup();
    scene.sounds->Click();
    ASSERT_EQ(scene.source->Plays().size(), 2u);
    // Equal frame numbers show that the second sound was neither delayed nor swallowed by the
    // first.
    EXPECT_EQ(scene.source->Plays()[0].frame, scene.source->Plays()[1].frame);
    EXPECT_TRUE(scene.source->IsPlaying());
}

TEST(SoundManager, WithoutASourceNothingPlays) {
    engine::World world;
    auto* sounds = world.CreateObject("Sounds").AddComponent<SoundManager>();
    sounds->clickSound = engine::AudioClip::Make("click");
    world.Step(0.02f);
    EXPECT_EQ(sounds->source, nullptr);
    sounds->Click();  // must not throw
}

}  // namespace
