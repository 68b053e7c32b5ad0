/*
 * Drives the ad SDK kit through initialisation, loading and showing of ads, and banners, and
 * checks the events and slot records that result. An event log turns each event into a short
 * string; a test makes a request, lets the events settle, then takes the strings and compares them
 * in order. The parameterised tests run once with events raised on the engine thread and once on
 * the SDK's own, so the log is guarded by a mutex. The tests at the end cover what is special to
 * the SDK thread: cancelling during a handler, and a handler that throws.
 */
#include "platform/core/Engine.h"
#include "platform/kits/ads/MaxSdk.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using ads::AdFormat;
using ads::AdState;
using ads::EventThread;
using ads::LoadOutcome;
using ads::MaxSdk;
using ads::ShowOutcome;
using engine::World;

// Both formats use this id. Several expected strings spell out unit-1, so a new value here has to
// be carried into them.
constexpr const char* kUnit = "unit-1";

// Every event of one format, in arrival order, with the thread that raised it.
class EventLog {
  public:
    // Subscribes to one format's events. The strings carry the unit id but not the format, so a
    // rewarded and an interstitial load of the same unit both read "loaded unit-1". The handlers
    // capture this, so the log must stay at its address while subscribed.
    void Listen(MaxSdk& sdk, AdFormat format) {
        MaxSdk::FullScreenEvents& e = sdk.Events(format);
        subs_.push_back(e.OnAdLoaded.Add([this](const std::string& id) { Add("loaded " + id); }));
        subs_.push_back(e.OnAdLoadFailed.Add([this](const std::string& id, int code) {
            Add("load failed " + id + " " + std::to_string(code));
        }));
        subs_.push_back(e.OnAdDisplayFailed.Add([this](const std::string& id, int code) {
            Add("display failed " + id + " " + std::to_string(code));
        }));
        subs_.push_back(e.OnAdDisplayed.Add([this](const std::string& id) { Add("displayed " + id); }));
        subs_.push_back(e.OnAdClicked.Add([this](const std::string& id) { Add("clicked " + id); }));
        subs_.push_back(e.OnAdHidden.Add([this](const std::string& id) { Add("hidden " + id); }));
        subs_.push_back(e.OnAdReceivedReward.Add([this](const std::string& id, const ads::Reward& r) {
            Add("reward " + id + " " + r.label + " " + std::to_string(r.amount));
        }));
    }
    void ListenForInitialization(MaxSdk& sdk) {
        subs_.push_back(
            sdk.OnSdkInitialized.Add([this](const ads::SdkConfiguration&) { Add("initialized"); }));
    }
    // Swaps the list for an empty one under the lock, so each call returns just what arrived since
    // the previous call and no event is lost in between.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(events_, {});
    }
    // Returns a copy of the thread ids. Take does not clear them, so they cover the log's whole
    // life and do not line up with the events still waiting.
    std::vector<std::thread::id> Threads() {
        std::lock_guard lock(mutex_);
        return threads_;
    }

  private:
    // Runs on whichever thread raises the event, which is why the lock is taken and the thread id
    // is read here.
    void Add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.push_back(std::this_thread::get_id());
    }
    std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<std::thread::id> threads_;
    // Declared last, so it is destroyed first, while the mutex and the lists that the handlers
    // write to still exist.
    std::vector<ads::Subscription> subs_;
};

using Events = std::vector<std::string>;

class MaxSdkThreadTest : public ::testing::TestWithParam<EventThread> {
  protected:
    // The thread is chosen and the handlers are added before initialisation starts, so that the
    // first event is already logged on the right thread. Taking it leaves the log empty for the
    // test body.
    void SetUp() override {
        sdk.SetEventThread(GetParam());
        log.Listen(sdk, AdFormat::Interstitial);
        log.Listen(sdk, AdFormat::Rewarded);
        log.ListenForInitialization(sdk);
        sdk.InitializeSdk();
        Settle();
        ASSERT_EQ(log.Take(), Events{"initialized"});
    }
    // Lets every due event arrive, whichever thread raises them.
    void Settle() {
        // The first wait lets the SDK finish its work, the step delivers events meant for the
        // engine thread, and the second wait covers work begun during that step.
        sdk.WaitIdle();
        world.Step(0.016f);
        sdk.WaitIdle();
    }
    // Leaves the unit ready and the log empty. A failed ASSERT here returns from this helper only;
    // the calling test goes on.
    void LoadReady(AdFormat format) {
        sdk.Load(format, kUnit);
        Settle();
        ASSERT_EQ(log.Take(), Events{std::string("loaded ") + kUnit});
    }

    World world;
    MaxSdk& sdk = world.Service<MaxSdk>();
    // Declared after the world, so its subscriptions are dropped before the world and its SDK
    // service go away.
    EventLog log;
};

TEST_P(MaxSdkThreadTest, LoadOutcomesAndTheSlotTheyLeave) {
    sdk.Load(AdFormat::Interstitial, kUnit);
    Settle();
    EXPECT_EQ(log.Take(), Events{"loaded unit-1"});
    EXPECT_TRUE(sdk.IsReady(AdFormat::Interstitial, kUnit));
    EXPECT_FALSE(sdk.IsReady(AdFormat::Rewarded, kUnit)) << "each format keeps its own slot";
    sdk.Load(AdFormat::Interstitial, kUnit);  // refused while ready
    const ads::AdUnitRecord unit = sdk.Unit(AdFormat::Interstitial, kUnit);
    // A refused load still counts as a request: two calls give loadRequests 2 but loadsStarted 1.
    EXPECT_EQ(unit.loadRequests, 2);
    EXPECT_EQ(unit.loadsStarted, 1);

    sdk.SetLoadOutcome("bad", LoadOutcome::Failed(204));
    sdk.Load(AdFormat::Interstitial, "bad");
    Settle();
    EXPECT_EQ(log.Take(), Events{"load failed bad 204"});
    EXPECT_EQ(sdk.Unit(AdFormat::Interstitial, "bad").state, AdState::Empty);

    // A held load stays in Loading and raises no event, even after settling, until FinishLoad
    // supplies its outcome.
    sdk.SetLoadOutcome("slow", LoadOutcome::Held());
    sdk.Load(AdFormat::Rewarded, "slow");
    Settle();
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(sdk.Unit(AdFormat::Rewarded, "slow").state, AdState::Loading);
    sdk.Load(AdFormat::Rewarded, "slow");  // refused while loading
    EXPECT_EQ(sdk.Unit(AdFormat::Rewarded, "slow").loadsStarted, 1);
    sdk.FinishLoad(AdFormat::Rewarded, "slow", LoadOutcome::Loaded());
    Settle();
    EXPECT_EQ(log.Take(), Events{"loaded slow"});
    EXPECT_TRUE(sdk.IsReady(AdFormat::Rewarded, "slow"));
}

TEST_P(MaxSdkThreadTest, ShowOutcomes) {
    struct Case {
        const char* name;
        AdFormat format;
        ShowOutcome outcome;
        Events events;
    };
    const Case cases[] = {
        {"interstitial watched",
         AdFormat::Interstitial,
         ShowOutcome::Watched(),
         {"displayed unit-1", "hidden unit-1"}},
        {"rewarded watched",
         AdFormat::Rewarded,
         ShowOutcome::Watched({"coins", 5}),
         {"displayed unit-1", "reward unit-1 coins 5", "hidden unit-1"}},
        {"display failed",
         AdFormat::Rewarded,
         ShowOutcome::DisplayFailed(-23),
         {"display failed unit-1 -23"}},
    };
    // The cases share one unit id, so each one loads afresh and replaces the outcome set before
    // it. The second rewarded case can load because the first left the slot empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadReady(c.format);
        sdk.SetShowOutcome(kUnit, c.outcome);
        sdk.Show(c.format, kUnit, "place", "data");
        EXPECT_FALSE(sdk.IsReady(c.format, kUnit)) << "a shown ad is used up at once";
        Settle();
        EXPECT_EQ(log.Take(), c.events);
        const ads::AdUnitRecord unit = sdk.Unit(c.format, kUnit);
        // Holds for the failed display too: the ad is spent although it never appeared, and a new
        // load is needed.
        EXPECT_EQ(unit.state, AdState::Empty);
        EXPECT_EQ(unit.lastPlacement, "place");
        EXPECT_EQ(unit.lastCustomData, "data");
    }
}

TEST_P(MaxSdkThreadTest, AnAdLeftOpenWaitsForThePlayer) {
    LoadReady(AdFormat::Rewarded);
    sdk.SetShowOutcome(kUnit, ShowOutcome::StaysOpen());
    sdk.Show(AdFormat::Rewarded, kUnit);
    Settle();
    EXPECT_EQ(log.Take(), Events{"displayed unit-1"});
    EXPECT_EQ(sdk.Unit(AdFormat::Rewarded, kUnit).state, AdState::Showing);

    sdk.ClickAd(AdFormat::Rewarded, kUnit);
    sdk.GrantReward(AdFormat::Rewarded, kUnit, {"gems", 2});
    // The same unit id is used on purpose of comparison: a reward granted here would show up as a
    // second reward string in the log.
    sdk.GrantReward(AdFormat::Interstitial, kUnit, {"gems", 2});  // interstitials grant nothing
    sdk.CloseAd(AdFormat::Rewarded, kUnit);
    sdk.CloseAd(AdFormat::Rewarded, kUnit);  // already closed: nothing
    Settle();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(log.Take(), (Events{"clicked unit-1", "reward unit-1 gems 2", "hidden unit-1"}));
    EXPECT_EQ(sdk.Unit(AdFormat::Rewarded, kUnit).state, AdState::Empty);
}

TEST_P(MaxSdkThreadTest, ShowingWhatIsNotReadyIsRefusedQuietly) {
    sdk.Show(AdFormat::Interstitial, kUnit);
    Settle();
    EXPECT_TRUE(log.Take().empty());
    const ads::AdUnitRecord unit = sdk.Unit(AdFormat::Interstitial, kUnit);
    // The refused show is counted as a request but not as a display, and no failure event is
    // raised.
    EXPECT_EQ(unit.showRequests, 1);
    EXPECT_EQ(unit.displays, 0);
}

TEST_P(MaxSdkThreadTest, EventsArriveOnTheChosenThreadNeverInsideTheRequest) {
    const std::thread::id engineThread = std::this_thread::get_id();
    sdk.Load(AdFormat::Interstitial, kUnit);
    // Checked for the engine thread only; on the SDK's thread the event may already have arrived
    // by now.
    if (GetParam() == EventThread::Engine) {
        EXPECT_TRUE(log.Take().empty()) << "nothing before the next frame";
    }
    Settle();
    ASSERT_EQ(log.Take().size(), 1u);
    // The ids include the one from the initialisation event in SetUp, so that event is checked as
    // well.
    for (std::thread::id raisedOn : log.Threads()) {
        // Compares two truths: in engine mode each id must equal this thread's, in SDK mode each
        // must differ.
        EXPECT_EQ(raisedOn == engineThread, GetParam() == EventThread::Engine);
    }
}

INSTANTIATE_TEST_SUITE_P(BothThreads, MaxSdkThreadTest,
                         ::testing::Values(EventThread::Engine, EventThread::Sdk), [](const auto& info) {
                             // The returned word ends the test's name, so a failure shows which
                             // thread mode it came from.
                             return info.param == EventThread::Engine ? "Engine" : "Sdk";
                         });

TEST(MaxSdkTest, NothingLoadsBeforeInitialisationHasFinished) {
    World world;
    MaxSdk& sdk = world.Service<MaxSdk>();
    EventLog log;
    log.Listen(sdk, AdFormat::Interstitial);
    log.ListenForInitialization(sdk);
    sdk.SetSdkKey("key");
    sdk.SetInitializationHeld(true);
    sdk.InitializeSdk();
    // Requested while initialisation is held. The load is not kept for later either: after
    // initialisation finishes, the log below holds "initialized" and no load event.
    sdk.Load(AdFormat::Interstitial, kUnit);
    world.Step(0.016f);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(sdk.Unit(AdFormat::Interstitial, kUnit).loadsStarted, 0);

    sdk.FinishInitialization();
    sdk.InitializeSdk();  // a second start does nothing
    // Two frames leave room for a second "initialized" to appear if the repeated start had any
    // effect.
    world.Step(0.016f);
    world.Step(0.016f);
    EXPECT_EQ(log.Take(), Events{"initialized"});
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.SdkKey(), "key");
}

TEST(MaxSdkTest, BannersAndMRecsAreCreatedHiddenAndFollowTheirRequests) {
    World world;
    MaxSdk& sdk = world.Service<MaxSdk>();
    sdk.ShowBanner("b");  // never created: nothing
    EXPECT_FALSE(sdk.Banner("b").has_value());

    sdk.CreateBanner("b", ads::AdViewPosition::TopCenter);
    sdk.SetBannerBackgroundColor("b", {0.0f, 0.0f, 0.0f, 1.0f});
    // Has to be an ASSERT, since the lines below read through the optional.
    ASSERT_TRUE(sdk.Banner("b").has_value());
    EXPECT_FALSE(sdk.Banner("b")->visible);
    EXPECT_EQ(sdk.Banner("b")->position, ads::AdViewPosition::TopCenter);
    EXPECT_EQ(sdk.Banner("b")->background.a, 1.0f);
    sdk.ShowBanner("b");
    EXPECT_TRUE(sdk.Banner("b")->visible);
    sdk.HideBanner("b");
    EXPECT_FALSE(sdk.Banner("b")->visible);

    sdk.CreateMRec("m", ads::AdViewPosition::BottomCenter);
    sdk.ShowMRec("m");
    EXPECT_TRUE(sdk.MRec("m")->visible);
    EXPECT_FALSE(sdk.Banner("m").has_value()) << "banners and MRECs are apart";
    sdk.HideMRec("m");
    EXPECT_FALSE(sdk.MRec("m")->visible);
}

TEST(MaxSdkEventThreadTest, DroppingASubscriptionWaitsForAHandlerRunningOnTheSdkThread) {
    World world;
    MaxSdk& sdk = world.Service<MaxSdk>();
    sdk.SetEventThread(EventThread::Sdk);
    // Atomic because the handler writes them on the SDK's thread while the test reads them here.
    // The handler holds references to them, so it must be done before they go out of scope.
    std::atomic<bool> entered{false};
    std::atomic<bool> finished{false};
    std::atomic<int> calls{0};
    ads::Subscription sub = sdk.OnSdkInitialized.Add([&](const ads::SdkConfiguration&) {
        ++calls;
        entered = true;
        // Keeps the handler busy long enough for the cancel to fall inside it. Since finished is
        // set after the sleep, a cancel that did not wait would most likely find it still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    sdk.InitializeSdk();
    // Cancelling before the handler has begun would test nothing, so the test waits for it to
    // enter.
    while (!entered) {
        std::this_thread::yield();
    }
    sub.Cancel();
    EXPECT_TRUE(finished.load()) << "the handler had finished before the cancel returned";
    EXPECT_EQ(sdk.OnSdkInitialized.HandlerCount(), 0u);
    sdk.WaitIdle();
    EXPECT_EQ(calls.load(), 1);
}

TEST(MaxSdkEventThreadTest, AFailingHandlerIsLoggedOnTheEngineThreadAndTheRestRun) {
    engine::LogCapture log;
    World world;
    MaxSdk& sdk = world.Service<MaxSdk>();
    sdk.SetEventThread(EventThread::Sdk);
    std::atomic<int> after{0};
    ads::Subscription failing =
        sdk.OnSdkInitialized.Add([](const ads::SdkConfiguration&) { throw std::runtime_error("boom"); });
    sdk.InitializeSdk();
    // Lets the throwing handler run to its end first, so the load that follows shows that the
    // SDK's thread survived the exception.
    sdk.WaitIdle();
    ads::Subscription counting =
        sdk.Events(AdFormat::Interstitial).OnAdLoaded.Add([&](const std::string&) { ++after; });
    sdk.Load(AdFormat::Interstitial, kUnit);
    sdk.WaitIdle();
    EXPECT_EQ(after.load(), 1) << "later events still arrive";
    EXPECT_TRUE(log.Lines().empty()) << "nothing logged from the SDK's thread";
    // The failure is kept until a frame runs, and is then logged from the engine thread with the
    // exception's own text.
    world.Step(0.016f);
    EXPECT_TRUE(log.Contains("Ad SDK: an event handler failed: boom"));
}

}  // namespace
