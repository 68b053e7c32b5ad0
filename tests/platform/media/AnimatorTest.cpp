/*
 * Drives an Animator without any animation data and checks what it remembers: the current state of
 * each layer, layer weights, typed parameters and a log of plays. Play picks a layer, refuses what
 * cannot be played with a log line, and otherwise sets that layer's state and adds to the log.
 * Layer 0 exists from the start, and AddLayer appends further ones, optionally with the states
 * they declare. Copying an animator carries over its state but starts a fresh play log.
 */
#include "platform/core/Engine.h"
#include "platform/media/Animator.h"

#include <gtest/gtest.h>

namespace {

using engine::Animator;
using engine::World;

class AnimatorTest : public ::testing::Test {
  protected:
    World world;
    engine::Object& holder = world.CreateObject("Weapon Holder");
    // The holder owns the component; this pointer is good for as long as the holder lives.
    Animator* animator = holder.AddComponent<Animator>();
};

TEST_F(AnimatorTest, PlayRecordsTheStatePerLayer) {
    const int upper = animator->AddLayer("Upper", 1.0f, {"Hide", "Unhide"});
    ASSERT_EQ(upper, 1);
    // No layer declares Idle, so it goes to layer 0, which accepts names it was not told about.
    animator->Play("Idle");
    animator->Play("Hide");  // found on the layer that declares it
    animator->Play("Unhide", 1);
    animator->Play("Hide", 1);

    EXPECT_EQ(animator->CurrentState(0), "Idle");
    // The later play on layer 1 replaced Unhide, while layer 0 kept Idle throughout.
    EXPECT_EQ(animator->CurrentState(1), "Hide");
    EXPECT_TRUE(animator->IsInState("Hide", 1));
    ASSERT_EQ(animator->Played().size(), 4u);
    EXPECT_EQ(animator->Played()[1].layer, 1);
    // Counts by state name: one play found its layer by itself, the other named layer 1.
    EXPECT_EQ(animator->CountPlayed("Hide"), 2);
}

TEST_F(AnimatorTest, RefusesWhatItCannotPlayWithALogLine) {
    animator->AddLayer("Upper", 0.0f, {"Hide"});
    engine::LogCapture log;
    animator->Play("Jump", 1);  // not a state of that layer
    animator->Play("Idle", 5);  // no such layer
    animator->SetEnabled(false);
    animator->Play("Idle");  // a disabled animator plays nothing until enabled
    // Refused plays leave no trace in the play log, so it can be read as what really started.
    EXPECT_TRUE(animator->Played().empty());
    EXPECT_EQ(log.Lines().size(), 3u);

    animator->SetEnabled(true);
    animator->Play("Idle");
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, LayerWeightsAreClampedAndOnlyExistingLayersChange) {
    animator->AddLayer("Upper");
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    // An added layer starts at weight 0 unless told otherwise, so it has no influence until it is
    // raised.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
    animator->SetLayerWeight(1, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(1, 2.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    animator->SetLayerWeight(1, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);

    engine::LogCapture log;
    // Two layers have indices 0 and 1, so 2 is one past the end: it logs and does not create a
    // layer.
    animator->SetLayerWeight(2, 1.0f);
    EXPECT_EQ(animator->LayerCount(), 2);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AnimatorTest, ParametersKeepTheirTypeAndTriggersStaySetUntilReset) {
    animator->AddParameter("Use", Animator::ParameterType::Bool);
    EXPECT_TRUE(animator->HasParameter("Use"));
    EXPECT_FALSE(animator->HasParameter("Speed"));

    animator->SetBool("Use", true);
    // Speed was not declared; setting it is enough to make it readable as a float.
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Weapon", 3);
    animator->SetTrigger("Fire");
    EXPECT_TRUE(animator->GetBool("Use"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Weapon"), 3);
    // Reading a trigger does not use it up; it stays set until ResetTrigger.
    EXPECT_TRUE(animator->IsTriggerSet("Fire"));
    animator->ResetTrigger("Fire");
    EXPECT_FALSE(animator->IsTriggerSet("Fire"));

    engine::LogCapture log;
    animator->SetFloat("Use", 1.0f);
    EXPECT_TRUE(animator->GetBool("Use")) << "a bool is not overwritten through SetFloat";
    // Reading a bool as a float gives 0, not 1. The single log line below covers both the refused
    // write and this read.
    EXPECT_FLOAT_EQ(animator->GetFloat("Use"), 0.0f);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(AnimatorTest, ACopyKeepsLayersStatesAndParametersButNotThePlayLog) {
    animator->AddLayer("Upper", 0.5f);
    animator->Play("Idle");
    animator->SetBool("Use", true);
    // Instantiate is given a component and returns the matching component on the new object.
    Animator* copy = world.Instantiate(*animator);
    EXPECT_EQ(copy->CurrentState(), "Idle");
    EXPECT_FLOAT_EQ(copy->GetLayerWeight(1), 0.5f);
    EXPECT_TRUE(copy->GetBool("Use"));
    EXPECT_TRUE(copy->Played().empty());
}

}  // namespace
