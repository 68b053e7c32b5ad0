// The advertising manager's answers to every SDK outcome, with the SDK's events raised on the engine
// thread and from the SDK's own thread: each handler runs on the engine thread at a frame's start.

#include "flow/ApplovinMaxManager.h"
#include "tests/flow/FlowFixture.h"

#include <thread>

namespace {

using ads::AdFormat;
using ads::EventThread;
using ads::LoadOutcome;
using ads::ShowOutcome;
using Lines = std::vector<std::string>;

// Takes the reward message and notes the thread it ran on.
class RewardReceiver : public engine::Component {
  public:
    int rewards = 0;
    // Default-constructed, it matches no running thread, so the later comparison cannot pass
    // unless GiveCoins ran.
    std::thread::id ranOn;
    void GiveCoins() {
        ++rewards;
        ranOn = std::this_thread::get_id();
    }
    // Registers the method under the text that the manager's callBackFunction holds, which is how
    // the message finds it.
    static void RegisterOperations(engine::Operations<RewardReceiver>& ops) {
        ops.Add("GiveCoins", &RewardReceiver::GiveCoins);
    }
};

// Derives from FlowFixture and not FlowTest, because TestWithParam already brings in testing::Test
// and a second copy of that base would be ambiguous.
class AdEventsThreadTest : public FlowFixture, public ::testing::TestWithParam<EventThread> {
  protected:
    // The event thread is chosen before the manager exists, and the unit ids are set before the
    // first frame is pumped, so start-up already uses them.
    void SetUp() override {
        Sdk().SetEventThread(GetParam());
        manager = &AddManager();
        manager->InterstitialAdUnitId = "inter";
        manager->RewardedAdUnitId = "rewarded";
        manager->RewardedInterstitialAdUnitId = "rewarded-inter";
    }
    // Start-up through to the first interstitial load's outcome.
    void Start() {
        // Taking the new lines here also consumes the start-up messages, so later NewLines calls
        // see only what a test causes; log.Contains still searches the whole log. A failed ASSERT
        // leaves this helper, not the calling test.
        Pump(4);
        Lines lines = NewLines();
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines.front(), "MAX SDK Initialized");
    }
    ads::AdUnitRecord Unit(AdFormat format, const std::string& id) { return Sdk().Unit(format, id); }

    ApplovinMaxManager* manager = nullptr;
};

TEST_P(AdEventsThreadTest, StartUpInitialisesAndLoadsOneInterstitial) {
    Start();
    EXPECT_TRUE(log.Contains("Interstitial loaded"));
    EXPECT_TRUE(Sdk().IsReady(AdFormat::Interstitial, "inter"));
    EXPECT_EQ(Unit(AdFormat::Interstitial, "inter").loadRequests, 1);
    EXPECT_EQ(Unit(AdFormat::Rewarded, "rewarded").loadRequests, 0) << "only interstitials start up";
}

TEST_P(AdEventsThreadTest, AnInterstitialShownAndClosedIsReloadedAtOnce) {
    Start();
    manager->ShowInterstitial();
    Pump(1);
    EXPECT_EQ(NewLines(), Lines{"Interstitial dismissed"});
    // The dismissal starts the second load within the same frame; its outcome is only logged in
    // the next one.
    EXPECT_EQ(Unit(AdFormat::Interstitial, "inter").loadsStarted, 2);
    Pump(1);
    EXPECT_EQ(NewLines(), Lines{"Interstitial loaded"});
    EXPECT_TRUE(Sdk().IsReady(AdFormat::Interstitial, "inter"));
}

TEST_P(AdEventsThreadTest, AFailedInterstitialLoadIsLoggedAndNeverRetried) {
    // Set before Start, because the first load is requested there.
    Sdk().SetLoadOutcome("inter", LoadOutcome::Failed(204));
    Start();
    EXPECT_TRUE(log.Contains("Interstitial failed to load with error code: 204"));
    // Three more attempts leave the count at the one start-up request, so showing an interstitial
    // that is not ready does not start a load.
    for (int i = 0; i < 3; ++i) {
        manager->ShowInterstitial();
        Pump(2);
    }
    const ads::AdUnitRecord unit = Unit(AdFormat::Interstitial, "inter");
    EXPECT_EQ(unit.loadRequests, 1);
    EXPECT_EQ(unit.showRequests, 0) << "nothing ready, so nothing is asked to show";
    EXPECT_TRUE(NewLines().empty());
}

TEST_P(AdEventsThreadTest, AnInterstitialThatFailsToDisplayIsReloaded) {
    Start();
    Sdk().SetShowOutcome("inter", ShowOutcome::DisplayFailed(-23));
    manager->ShowInterstitial();
    Pump(2);
    EXPECT_EQ(NewLines(),
              (Lines{"Interstitial failed to display with error code: -23", "Interstitial loaded"}));
    // One load from start-up and one after the failed display.
    EXPECT_EQ(Unit(AdFormat::Interstitial, "inter").loadsStarted, 2);
}

TEST_P(AdEventsThreadTest, RewardedAdFromFirstShowToRewardAndReload) {
    engine::Object& receiverObject = world.CreateObject("Shop");
    auto* receiver = receiverObject.AddComponent<RewardReceiver>();
    // Object and function name together address the reward message.
    manager->callBackObj = receiverObject;
    manager->callBackFunction = "GiveCoins";
    Start();
    NewLines();
    manager->InitializeRewardedAds();
    Pump(1);
    EXPECT_EQ(NewLines(), Lines{"Rewarded ad loaded"});

    // Keeps the ad open so the test can raise the click, the reward and the close one by one.
    Sdk().SetShowOutcome("rewarded", ShowOutcome::StaysOpen());
    manager->ShowRewardedAd();
    Pump(1);
    EXPECT_EQ(NewLines(), Lines{"Rewarded ad displayed"});
    Sdk().ClickAd(AdFormat::Rewarded, "rewarded");
    Sdk().GrantReward(AdFormat::Rewarded, "rewarded", {"coins", 50});
    // The reward has been granted but no frame has run, so the count must still be 0 with either
    // event thread.
    EXPECT_EQ(receiver->rewards, 0) << "nothing reaches the game outside a frame";
    Pump(1);
    EXPECT_EQ(NewLines(), (Lines{"Rewarded ad clicked", "Rewarded ad received reward"}));
    EXPECT_EQ(receiver->rewards, 1);
    EXPECT_EQ(receiver->ranOn, std::this_thread::get_id()) << "the reward message runs on the engine thread";

    Sdk().CloseAd(AdFormat::Rewarded, "rewarded");
    // The first frame handles the dismissal and asks for a new ad, the second delivers that load's
    // outcome.
    Pump(2);
    EXPECT_EQ(NewLines(), (Lines{"Rewarded ad dismissed", "Rewarded ad loaded"}));
    EXPECT_EQ(Unit(AdFormat::Rewarded, "rewarded").loadsStarted, 2);
}

TEST_P(AdEventsThreadTest, ShowRewardedAdWithNothingReadyLoadsThenShowsOnTheNextCall) {
    Start();
    NewLines();
    // The failed first load leaves nothing ready, which sets up the case under test.
    Sdk().SetLoadOutcome("rewarded", LoadOutcome::Failed(-1009));
    manager->InitializeRewardedAds();
    Pump(1);
    EXPECT_EQ(NewLines(), Lines{"Rewarded ad failed to load with error code: -1009"});

    Sdk().SetLoadOutcome("rewarded", LoadOutcome::Loaded());
    // With nothing ready this call only loads. Displays stay at 0 even after the ad has arrived,
    // so a second call is needed to show it.
    manager->ShowRewardedAd();
    Pump(1);
    EXPECT_EQ(NewLines(), Lines{"Rewarded ad loaded"});
    EXPECT_EQ(Unit(AdFormat::Rewarded, "rewarded").displays, 0);

    Sdk().SetShowOutcome("rewarded", ShowOutcome::DisplayFailed(-5));
    manager->ShowRewardedAd();
    Pump(2);
    EXPECT_EQ(NewLines(), (Lines{"Rewarded ad failed to display with error code: -5", "Rewarded ad loaded"}));
}

TEST_P(AdEventsThreadTest, AWatchedRewardedAdWithoutAReceiverIsOnlyLogged) {
    Start();
    manager->InitializeRewardedAds();
    Pump(1);
    NewLines();
    // No outcome was set for this unit, so display, reward and dismissal all arrive within a
    // single frame. callBackObj is empty, and the reward is still logged.
    manager->ShowRewardedAd();
    Pump(1);
    EXPECT_EQ(NewLines(),
              (Lines{"Rewarded ad displayed", "Rewarded ad received reward", "Rewarded ad dismissed"}));
}

TEST_P(AdEventsThreadTest, RewardedInterstitialsLoadOnDemandAndReportNothing) {
    Start();
    NewLines();
    manager->InitializeRewardedInterstitialAds();
    Pump(1);
    EXPECT_TRUE(Sdk().IsReady(AdFormat::RewardedInterstitial, "rewarded-inter"));
    // Uses the ad loaded by the initialise call, giving one display. The second show finds none
    // left and starts load number 2 instead.
    manager->ShowRewardedInterstitialAd();
    Pump(1);
    EXPECT_EQ(Unit(AdFormat::RewardedInterstitial, "rewarded-inter").displays, 1);
    manager->ShowRewardedInterstitialAd();  // used up: asks for another
    Pump(1);
    EXPECT_EQ(Unit(AdFormat::RewardedInterstitial, "rewarded-inter").loadsStarted, 2);
    EXPECT_TRUE(NewLines().empty()) << "no handlers are registered for this kind";
}

TEST_P(AdEventsThreadTest, RegisteringTheRewardedHandlersTwiceStillAnswersEachEventOnce) {
    engine::Object& receiverObject = world.CreateObject("Shop");
    auto* receiver = receiverObject.AddComponent<RewardReceiver>();
    manager->callBackObj = receiverObject;
    manager->callBackFunction = "GiveCoins";
    Start();
    // Were the handlers added twice, one watched ad would give 2 rewards and 2 dismissal lines;
    // both counts must be 1.
    manager->InitializeRewardedAds();
    manager->InitializeRewardedAds();
    Pump(1);
    manager->ShowRewardedAd();
    Pump(1);
    EXPECT_EQ(receiver->rewards, 1);
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "Rewarded ad dismissed"), 1);
}

TEST_P(AdEventsThreadTest, EventsAfterTheManagerIsGoneReachNothing) {
    // Holding the load leaves it pending through Start, so it can finish after the manager has
    // been destroyed.
    Sdk().SetLoadOutcome("inter", LoadOutcome::Held());
    Start();
    NewLines();
    world.DestroyImmediate(manager->GetObject());
    Sdk().FinishLoad(AdFormat::Interstitial, "inter", LoadOutcome::Loaded());
    Pump(2);
    EXPECT_TRUE(NewLines().empty());
    // A count of 0 shows that the handler was removed, not merely that it stayed quiet.
    EXPECT_EQ(Sdk().Events(AdFormat::Interstitial).OnAdLoaded.HandlerCount(), 0u);
}

// Runs every test above once per event thread. The returned text becomes the end of the test name,
// and FlowFixture turns the slashes in that name into dashes, so each variant gets its own data
// folder, such as one ending in "-Engine".
INSTANTIATE_TEST_SUITE_P(BothThreads, AdEventsThreadTest,
                         ::testing::Values(EventThread::Engine, EventThread::Sdk), [](const auto& info) {
                             return info.param == EventThread::Engine ? "Engine" : "Sdk";
                         });

}  // namespace
