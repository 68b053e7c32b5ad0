/*
 * Runs the game's ads through a single manager that outlives scene changes. On start it reads the
 * account values, listens for the SDK's start-up and initializes it; the answer then registers the
 * interstitial handlers and loads the first ad. SDK events may arrive on other threads, so each is
 * posted to the engine's main-thread queue and handled there. Closed interstitial and rewarded ads
 * trigger the next load, which keeps one in reserve for the following request.
 */
#include "flow/ApplovinMaxManager.h"

#include "flow/AdAccountSettings.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/kits/ads/MaxSdk.h"

using ads::AdFormat;


// Lets callers ask for an ad without holding the manager; with no manager alive the request is
// dropped.
void ApplovinMaxManager::RequestInterstitial() {
    if (ApplovinMaxManager* manager = Instance.Get()) {
        manager->ShowInterstitial();
    }
}

// Copies the settings, visibility flags and reward callback, but not the relay, the subscriptions
// or the registration flags. A copied relay would lead events back to the original manager, and a
// copied registration flag would keep the copy from ever listening. A new member must be added
// here by hand if copies should carry it.
ApplovinMaxManager::ApplovinMaxManager(const ApplovinMaxManager& other)
    : engine::Component(other),
      MaxSdkKey(other.MaxSdkKey),
      InterstitialAdUnitId(other.InterstitialAdUnitId),
      RewardedAdUnitId(other.RewardedAdUnitId),
      RewardedInterstitialAdUnitId(other.RewardedInterstitialAdUnitId),
      BannerAdUnitId(other.BannerAdUnitId),
      MRecAdUnitId(other.MRecAdUnitId),
      isBannerShowing(other.isBannerShowing),
      isMRecShowing(other.isMRecShowing),
      callBackObj(other.callBackObj),
      callBackFunction(other.callBackFunction) {}

void ApplovinMaxManager::OnCreate() {
    // The first manager claims the shared instance and survives scene loads. A later one, such as
    // from a scene loaded again, removes its whole object, including any other components on it.
    if (Instance == nullptr) {
        Instance = this;
        GetObject().SetPersistent(true);
    } else {
        GetWorld().Destroy(GetObject());
    }
}

void ApplovinMaxManager::OnStart() {
    // A second manager is on its way out: it never speaks to the SDK.
    if (Instance != this) {
        return;
    }
    // The file's values must be in place before the key is handed over and before any ad unit is
    // loaded.
    AdAccountSettings::ApplyTo(*this);
    ads::MaxSdk& sdk = Sdk();
    // Listening comes before initialization, so that a quick answer from the SDK isn't missed.
    Listen(sdk.OnSdkInitialized, &ApplovinMaxManager::OnSdkInitializedEvent);
    sdk.SetSdkKey(MaxSdkKey);
    sdk.InitializeSdk();
}

// Calls already waiting in the queue are not removed here. They hold the relay rather than the
// manager, find its reference empty once the manager is gone, and do nothing.
void ApplovinMaxManager::OnDestroy() {
    // Waits for any handler the SDK is running, so nothing posts for this manager afterwards.
    subscriptions_.clear();
}

ads::MaxSdk& ApplovinMaxManager::Sdk() const { return GetWorld().Service<ads::MaxSdk>(); }

// Wraps a member function in a callable that the SDK can run on its own thread. That callable only
// posts; the manager is looked up and called later, on the engine thread.
template <class... Args, class Handler>
auto ApplovinMaxManager::OnEngineThread(Handler handler) {
    return [relay = relay_, handler](const Args&... args) {
        // The arguments are copied into the posted call, since the SDK's references may be gone by
        // the time the queue runs. A load failure with code 7, for instance, travels as its own
        // string and the number 7.
        relay->queue->Post([relay, handler, ... values = args] {
            if (ApplovinMaxManager* manager = relay->manager.Get()) {
                (manager->*handler)(values...);
            }
        });
    };
}

// Subscribes a handler and keeps the subscription until OnDestroy drops it. All handlers of this
// manager share one relay, created by the first call, so the first call must come from the engine
// thread.
template <class... Args, class Handler>
void ApplovinMaxManager::Listen(ads::SdkEvent<Args...>& event, Handler handler) {
    if (!relay_) {
        // Made on the engine thread, before any SDK thread can post through it.
        relay_ = std::make_shared<Relay>(Relay{&GetWorld().Service<engine::MainThreadQueue>(), this});
    }
    subscriptions_.push_back(event.Add(OnEngineThread<Args...>(handler)));
}

// --- SDK start-up ----------------------------------------------------------------------------------

void ApplovinMaxManager::OnSdkInitializedEvent(const ads::SdkConfiguration& /*configuration*/) {
    // Only interstitials start by themselves. Rewarded ads, the banner and the MREC wait until
    // their own initialize operations are called.
    engine::Log::Write("MAX SDK Initialized");
    InitializeInterstitialAds();
}

// --- Full-screen ads -------------------------------------------------------------------------------

void ApplovinMaxManager::ShowFullScreen(AdFormat format, const std::string& adUnitId, bool loadIfNotReady) {
    // An ad that isn't ready is never shown by this call. With loadIfNotReady set, the call only
    // starts a load, and the player has to ask again once it has arrived.
    ads::MaxSdk& sdk = Sdk();
    if (sdk.IsReady(format, adUnitId)) {
        sdk.Show(format, adUnitId);
    } else if (loadIfNotReady) {
        sdk.Load(format, adUnitId);
    }
}

// Passing false means an interstitial that isn't ready is skipped without a new load; loading is
// left to LoadInterstitial and the event handlers that call it.
void ApplovinMaxManager::ShowInterstitial() {
    ShowFullScreen(AdFormat::Interstitial, InterstitialAdUnitId, false);
}

void ApplovinMaxManager::InitializeInterstitialAds() {
    // Registered once: a second registration would answer every event twice.
    if (!interstitialHandlersRegistered_) {
        interstitialHandlersRegistered_ = true;
        ads::MaxSdk::FullScreenEvents& events = Sdk().Events(AdFormat::Interstitial);
        Listen(events.OnAdLoaded, &ApplovinMaxManager::OnInterstitialLoadedEvent);
        Listen(events.OnAdLoadFailed, &ApplovinMaxManager::OnInterstitialFailedEvent);
        Listen(events.OnAdDisplayFailed, &ApplovinMaxManager::InterstitialFailedToDisplayEvent);
        Listen(events.OnAdHidden, &ApplovinMaxManager::OnInterstitialDismissedEvent);
    }
    // Runs on every call, so calling this again adds no handlers but does request another load.
    LoadInterstitial();
}

void ApplovinMaxManager::LoadInterstitial() { Sdk().Load(AdFormat::Interstitial, InterstitialAdUnitId); }

// Must run before rewards can be paid out: showing a rewarded ad without it would work, but no
// reward event would reach this manager.
void ApplovinMaxManager::InitializeRewardedAds() {
    // Registered once: a second registration would hand out every reward twice.
    if (!rewardedHandlersRegistered_) {
        rewardedHandlersRegistered_ = true;
        ads::MaxSdk::FullScreenEvents& events = Sdk().Events(AdFormat::Rewarded);
        Listen(events.OnAdLoaded, &ApplovinMaxManager::OnRewardedAdLoadedEvent);
        Listen(events.OnAdLoadFailed, &ApplovinMaxManager::OnRewardedAdFailedEvent);
        Listen(events.OnAdDisplayFailed, &ApplovinMaxManager::OnRewardedAdFailedToDisplayEvent);
        Listen(events.OnAdDisplayed, &ApplovinMaxManager::OnRewardedAdDisplayedEvent);
        Listen(events.OnAdClicked, &ApplovinMaxManager::OnRewardedAdClickedEvent);
        Listen(events.OnAdHidden, &ApplovinMaxManager::OnRewardedAdDismissedEvent);
        Listen(events.OnAdReceivedReward, &ApplovinMaxManager::OnRewardedAdReceivedRewardEvent);
    }
    LoadRewardedAd();
}

void ApplovinMaxManager::LoadRewardedAd() { Sdk().Load(AdFormat::Rewarded, RewardedAdUnitId); }

void ApplovinMaxManager::ShowRewardedAd() { ShowFullScreen(AdFormat::Rewarded, RewardedAdUnitId, true); }

// No handlers are registered for this format. A new ad is loaded when ShowRewardedInterstitialAd
// finds none ready, or by an explicit load.
void ApplovinMaxManager::InitializeRewardedInterstitialAds() { LoadRewardedInterstitialAd(); }

void ApplovinMaxManager::LoadRewardedInterstitialAd() {
    Sdk().Load(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void ApplovinMaxManager::ShowRewardedInterstitialAd() {
    ShowFullScreen(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId, true);
}

// --- Banner and MREC -------------------------------------------------------------------------------

void ApplovinMaxManager::InitializeBannerAds(bool showOnTop) {
    // Creates the banner with an opaque black background but leaves the showing flag alone;
    // ToggleBannerVisibility does the showing.
    ads::MaxSdk& sdk = Sdk();
    sdk.CreateBanner(BannerAdUnitId,
                     showOnTop ? ads::AdViewPosition::TopCenter : ads::AdViewPosition::BottomCenter);
    sdk.SetBannerBackgroundColor(BannerAdUnitId, engine::Rgba{0.0f, 0.0f, 0.0f, 1.0f});
}

// The flag is this manager's own record, not read from the SDK, so showing or hiding the banner
// elsewhere would put the two out of step. From false, the first call shows the banner and the
// second hides it.
void ApplovinMaxManager::ToggleBannerVisibility() {
    if (isBannerShowing) {
        Sdk().HideBanner(BannerAdUnitId);
    } else {
        Sdk().ShowBanner(BannerAdUnitId);
    }
    isBannerShowing = !isBannerShowing;
}

void ApplovinMaxManager::InitializeMRecAds() {
    Sdk().CreateMRec(MRecAdUnitId, ads::AdViewPosition::BottomCenter);
}

// Works like the banner toggle with a separate flag, so both views can be visible at once.
// InitializeMRecAds creates the view that this shows.
void ApplovinMaxManager::ToggleMRecVisibility() {
    if (isMRecShowing) {
        Sdk().HideMRec(MRecAdUnitId);
    } else {
        Sdk().ShowMRec(MRecAdUnitId);
    }
    isMRecShowing = !isMRecShowing;
}

// --- Interstitial events ---------------------------------------------------------------------------

void ApplovinMaxManager::OnInterstitialLoadedEvent(const std::string& /*adUnitId*/) {
    engine::Log::Write("Interstitial loaded");
}

void ApplovinMaxManager::OnInterstitialFailedEvent(const std::string& /*adUnitId*/, int errorCode) {
    // No new load: the interstitial stays away for the rest of the run.
    engine::Log::Write("Interstitial failed to load with error code: " + std::to_string(errorCode));
}

void ApplovinMaxManager::InterstitialFailedToDisplayEvent(const std::string& /*adUnitId*/, int errorCode) {
    engine::Log::Write("Interstitial failed to display with error code: " + std::to_string(errorCode));
    // The ad that failed to display is replaced, so that the next request can find one ready.
    LoadInterstitial();
}

void ApplovinMaxManager::OnInterstitialDismissedEvent(const std::string& /*adUnitId*/) {
    engine::Log::Write("Interstitial dismissed");
    // Closes the cycle: load, show, dismiss, load again.
    LoadInterstitial();
}

// --- Rewarded events -------------------------------------------------------------------------------

void ApplovinMaxManager::OnRewardedAdLoadedEvent(const std::string& /*adUnitId*/) {
    engine::Log::Write("Rewarded ad loaded");
}

void ApplovinMaxManager::OnRewardedAdFailedEvent(const std::string& /*adUnitId*/, int errorCode) {
    // A failed load is only logged, which avoids an endless chain of retries while offline. The
    // next ShowRewardedAd finds nothing ready and loads again.
    engine::Log::Write("Rewarded ad failed to load with error code: " + std::to_string(errorCode));
}

void ApplovinMaxManager::OnRewardedAdFailedToDisplayEvent(const std::string& /*adUnitId*/, int errorCode) {
    engine::Log::Write("Rewarded ad failed to display with error code: " + std::to_string(errorCode));
    LoadRewardedAd();
}

void ApplovinMaxManager::OnRewardedAdDisplayedEvent(const std::string& /*adUnitId*/) {
    engine::Log::Write("Rewarded ad displayed");
}

void ApplovinMaxManager::OnRewardedAdClickedEvent(const std::string& /*adUnitId*/) {
    engine::Log::Write("Rewarded ad clicked");
}

void ApplovinMaxManager::OnRewardedAdDismissedEvent(const std::string& /*adUnitId*/) {
    engine::Log::Write("Rewarded ad dismissed");
    // Dismissal prepares the next ad and grants nothing; the reward arrives through its own event,
    // so closing an ad early pays out only if the SDK reports a reward.
    LoadRewardedAd();
}

void ApplovinMaxManager::OnRewardedAdReceivedRewardEvent(const std::string& /*adUnitId*/,
                                                         const ads::Reward& /*reward*/) {
    engine::Log::Write("Rewarded ad received reward");
    // The receiver is told by name that a reward was earned, without its kind or amount, so it
    // must decide itself what to give. With no receiver set, or one already destroyed, the reward
    // is only logged.
    if (engine::Object* receiver = callBackObj.Get()) {
        receiver->SendMessage(callBackFunction);
    }
}

// Makes these methods callable by text, as buttons and messages do. The strings are the contract:
// renaming a method is harmless, but changing its string cuts off whatever sends it.
// InitializeBannerAds, which takes an argument, is not in the list and has to be called from code.
void ApplovinMaxManager::RegisterOperations(engine::Operations<ApplovinMaxManager>& ops) {
    ops.Add("ShowInterstitial", &ApplovinMaxManager::ShowInterstitial);
    ops.Add("InitializeInterstitialAds", &ApplovinMaxManager::InitializeInterstitialAds);
    ops.Add("LoadInterstitial", &ApplovinMaxManager::LoadInterstitial);
    ops.Add("InitializeRewardedAds", &ApplovinMaxManager::InitializeRewardedAds);
    ops.Add("LoadRewardedAd", &ApplovinMaxManager::LoadRewardedAd);
    ops.Add("ShowRewardedAd", &ApplovinMaxManager::ShowRewardedAd);
    ops.Add("InitializeRewardedInterstitialAds", &ApplovinMaxManager::InitializeRewardedInterstitialAds);
    ops.Add("LoadRewardedInterstitialAd", &ApplovinMaxManager::LoadRewardedInterstitialAd);
    ops.Add("ShowRewardedInterstitialAd", &ApplovinMaxManager::ShowRewardedInterstitialAd);
    ops.Add("ToggleBannerVisibility", &ApplovinMaxManager::ToggleBannerVisibility);
    ops.Add("InitializeMRecAds", &ApplovinMaxManager::InitializeMRecAds);
    ops.Add("ToggleMRecVisibility", &ApplovinMaxManager::ToggleMRecVisibility);
}
