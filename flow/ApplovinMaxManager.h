#pragma once
// The game's one contact with the ad SDK. The first manager created becomes Instance and survives
// every scene load; it initialises the SDK with the account's key and then keeps one interstitial
// loaded, which game code shows at menu actions, on pause and resume, on respawn and when the
// opening is skipped. It also offers rewarded ads (the reward goes out as a by-name message to
// callBackObj), rewarded interstitials, a banner and an MREC, for designer-wired controls.
//
// The SDK may raise its events on a thread of its own. Every event is handed to the engine's
// main-thread queue and handled at the start of a frame on the engine thread, in the order the SDK
// raised them, so the handlers below always run on the engine thread.
//
// The key and the ad unit ids are account values: the scene holds placeholders and the data
// folder's "ads.json" the real ones (see AdAccountSettings). None of them is ever logged.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/kits/ads/AdTypes.h"
#include "platform/kits/ads/SdkEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace ads {
class MaxSdk;
}
namespace engine {
class MainThreadQueue;
class Object;
}  // namespace engine

class ApplovinMaxManager : public engine::Component {
  public:
    std::string MaxSdkKey = "ENTER_MAX_SDK_KEY_HERE";
    std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
    std::string RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    // The last request, not what the SDK shows.
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    // Receives the message named callBackFunction when a rewarded ad grants its reward.
    engine::Ref<engine::Object> callBackObj;
    std::string callBackFunction;

    // The live manager, set by the first one created.
    static engine::Ref<ApplovinMaxManager> Instance;
    // Asks Instance for an interstitial; skipped when there is no manager.
    static void RequestInterstitial();

    ApplovinMaxManager() = default;
    // A copy takes the settings only; it has registered nothing with the SDK.
    ApplovinMaxManager(const ApplovinMaxManager& other);

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ShowInterstitial();
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void ShowRewardedAd();
    void InitializeRewardedInterstitialAds();
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();
    void InitializeBannerAds(bool showOnTop);
    void ToggleBannerVisibility();
    void InitializeMRecAds();
    void ToggleMRecVisibility();

    // SDK event handlers (engine thread).
    void OnSdkInitializedEvent(const ads::SdkConfiguration& configuration);
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const ads::Reward& reward);

    static void RegisterOperations(engine::Operations<ApplovinMaxManager>& ops);

  private:
    // What the SDK's handlers reach from its thread: the queue to post to and this manager, which
    // is looked at only on the engine thread.
    struct Relay {
        engine::MainThreadQueue* queue = nullptr;
        engine::Ref<ApplovinMaxManager> manager;
    };

    ads::MaxSdk& Sdk() const;
    // An SDK handler that runs `handler` on the engine thread with copies of the event's values.
    template <class... Args, class Handler>
    auto OnEngineThread(Handler handler);
    // Registers `handler` (a member handler) for the event, to run on the engine thread.
    template <class... Args, class Handler>
    void Listen(ads::SdkEvent<Args...>& event, Handler handler);
    // Shows a ready ad of the format; otherwise, when `loadIfNotReady`, asks for one.
    void ShowFullScreen(ads::AdFormat format, const std::string& adUnitId, bool loadIfNotReady);

    std::shared_ptr<Relay> relay_;
    std::vector<ads::Subscription> subscriptions_;
    bool interstitialHandlersRegistered_ = false;
    bool rewardedHandlersRegistered_ = false;
};
