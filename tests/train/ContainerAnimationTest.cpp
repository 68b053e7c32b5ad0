// The opening: the interface panel brought in after 18 s of game time, and the skip button that
// shows the gameplay, hides the opening for good and asks for one interstitial.

#include "platform/input/Input.h"
#include "platform/media/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/flow/FlowFixture.h"
#include "train/ContainerAnimation.h"

namespace {

// Used to place the button and to touch it.
constexpr engine::Vec2 kSkipButton{1800.0f, 100.0f};

// Builds the opening with its hidden gameplay, its panel and a working skip button. The ad manager
// comes first, so an interstitial is ready before a test can skip.
class Opening : public FlowTest {
  protected:
    explicit Opening(bool withAds = true) {
        if (withAds) {
            AddManager();
            Pump(4);  // the first interstitial is loaded
        }
        gameplay = &world.CreateObject("Gameplay");
        // Off from the start, so that finding it active later can be put down to the skip.
        gameplay->SetActive(false);
        panel = world.CreateObject("Panel").AddComponent<engine::Animator>();
        opening = &world.CreateObject("Opening");
        intro = opening->AddComponent<ContainerAnimation>();
        intro->GamePlay = gameplay;
        intro->UI = panel;

        // The skip button on the opening's own canvas, bound to SkipThis by the designer.
        opening->AddComponent<engine::Canvas>();
        engine::Object& skip = world.CreateObject("Skip", opening);
        auto* rect = skip.AddComponent<engine::RectTransform>();
        // With both anchors in the corner the position is counted from there, so the same numbers
        // serve as the touch point.
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->anchoredPosition = kSkipButton;
        rect->SetSize({200.0f, 100.0f});
        skip.AddComponent<engine::Image>();
        // The method is bound by its name as text: renaming SkipThis without changing this string
        // breaks the binding, and the compiler will not tell.
        skip.AddComponent<engine::Button>()->onClick.AddListener(engine::Ref<engine::Component>(intro),
                                                                 "SkipThis");
        world.Service<engine::EventSystem>();
    }
    // Touch and release each get a frame of their own, since a click is made of both.
    void TapSkip() {
        auto& input = world.Service<engine::Input>();
        input.SetTouch(0, kSkipButton);
        Pump();
        input.EndTouch(0);
        Pump();
    }
    int PanelsBroughtIn() const { return panel->CountPlayed("ComePanel"); }

    engine::Object* gameplay = nullptr;
    engine::Animator* panel = nullptr;
    engine::Object* opening = nullptr;
    ContainerAnimation* intro = nullptr;
};

// TEST_F builds its fixture without arguments, so leaving out the ads takes a class of its own.
class OpeningWithoutAds : public Opening {
  protected:
    OpeningWithoutAds() : Opening(false) {}
};

TEST_F(Opening, ThePanelComesIn18SecondsAfterTheOpeningStarted) {
    // The frames pumped for the ad have already moved the clock, so the 18 s are measured from
    // here and not from zero.
    const double started = world.GetTime().time;
    RunFor(17.9f);
    EXPECT_EQ(PanelsBroughtIn(), 0);
    RunFor(0.2f);
    ASSERT_EQ(PanelsBroughtIn(), 1);
    EXPECT_NEAR(panel->Played().front().time - started, 18.0, 0.06);
    // Longer than another 18 s, so a repeating timer would bring the panel in a second time.
    RunFor(20.0f);
    EXPECT_EQ(PanelsBroughtIn(), 1) << "once";
    EXPECT_EQ(InterstitialsRequested(), 0);
}

TEST_F(Opening, SkippingShowsTheGameplayHidesTheOpeningAndAsksForOneAd) {
    RunFor(5.0f);
    TapSkip();
    EXPECT_TRUE(gameplay->ActiveSelf());
    EXPECT_FALSE(opening->ActiveSelf());
    EXPECT_EQ(InterstitialsRequested(), 1);
    EXPECT_EQ(InterstitialsShown(), 1);
    // 25 s in all, well past the 18 s at which the panel would have come.
    RunFor(20.0f);
    EXPECT_EQ(PanelsBroughtIn(), 0) << "the hidden opening's panel never comes";
}

TEST_F(Opening, APausedOpeningDoesNotReachItsPanel) {
    world.SetTimeScale(0.0f);
    RunFor(30.0f);
    EXPECT_EQ(PanelsBroughtIn(), 0);
    world.SetTimeScale(1.0f);
    // The full 18 s are still to run: the 30 s of paused frames count for nothing.
    RunFor(18.1f);
    EXPECT_EQ(PanelsBroughtIn(), 1);
}

TEST_F(OpeningWithoutAds, WithoutAnAdManagerTheSkipStillWorks) {
    RunFor(1.0f);
    TapSkip();
    EXPECT_TRUE(gameplay->ActiveSelf());
    EXPECT_FALSE(opening->ActiveSelf());
}

}  // namespace
