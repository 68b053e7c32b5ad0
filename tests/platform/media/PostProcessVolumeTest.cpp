/*
 * Checks which post-processing profile applies in a world. InForce searches the enabled volumes
 * that have a profile and returns the one with the highest priority, or null when none qualifies.
 * It gives the current answer after each change, so swapping a profile or switching a volume off
 * needs no further call. The second test covers how a profile stores its effects.
 */
#include "platform/core/Engine.h"
#include "platform/media/PostProcessVolume.h"

#include <gtest/gtest.h>

namespace {

using engine::PostProcessProfile;
using engine::PostProcessVolume;
using engine::World;

TEST(PostProcessVolumeTest, TheProfileInForceFollowsSwapsEnablingAndPriority) {
    World world;
    auto standard = PostProcessProfile::Make("Standard", {{"Bloom", true, 1.0f}});
    auto water = PostProcessProfile::Make("Water", {{"Bloom", false, 1.0f}, {"Blur", true, 0.6f}});
    auto* camera = world.CreateObject("Camera volume").AddComponent<PostProcessVolume>();
    EXPECT_EQ(PostProcessVolume::InForce(world), nullptr) << "no profile yet";

    camera->profile = standard;
    EXPECT_EQ(PostProcessVolume::InForce(world), standard);
    camera->profile = water;
    EXPECT_EQ(PostProcessVolume::InForce(world), water);
    EXPECT_TRUE(PostProcessVolume::InForce(world)->IsEffectEnabled("Blur"));
    // Bloom is listed but switched off, while Vignette is not listed at all; both read as not
    // enabled.
    EXPECT_FALSE(water->IsEffectEnabled("Bloom"));
    EXPECT_FALSE(water->IsEffectEnabled("Vignette"));

    auto* overlay = world.CreateObject("Overlay").AddComponent<PostProcessVolume>();
    overlay->profile = standard;
    EXPECT_EQ(PostProcessVolume::InForce(world), water) << "equal priority: the first made wins";
    overlay->priority = 1.0f;
    // Priority 1 now beats the camera volume's 0, although the overlay was made later.
    EXPECT_EQ(PostProcessVolume::InForce(world), standard);
    overlay->SetEnabled(false);
    EXPECT_EQ(PostProcessVolume::InForce(world), water);
    camera->SetEnabled(false);
    EXPECT_EQ(PostProcessVolume::InForce(world), nullptr);
}

TEST(PostProcessVolumeTest, SettingAnEffectAgainUpdatesIt) {
    auto profile = PostProcessProfile::Make("Menu");
    profile->SetEffect("Blur", true, 0.5f);
    profile->SetEffect("Blur", false, 0.2f);
    // Effects are kept by name, so the second call replaces both the switch and the strength
    // instead of adding an entry.
    ASSERT_EQ(profile->Effects().size(), 1u);
    EXPECT_FALSE(profile->IsEffectEnabled("Blur"));
    EXPECT_FLOAT_EQ(profile->FindEffect("Blur")->intensity, 0.2f);
}

}  // namespace
