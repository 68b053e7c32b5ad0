#pragma once
// The ad mediation SDK, stood in. It is initialised with a key, loads, tests and shows full-screen
// ads (interstitial, rewarded, rewarded interstitial) per ad unit, and places banners and MRECs.
// Nothing goes to a network: a test or scenario scripts how each request ends (loaded, failed
// with a code, displayed, display failed, clicked, rewarded, closed) and on which thread the
// events arrive. Like a phone's SDK it never calls back from inside a request: events come later,
// either at the start of the next frame on the engine thread or from the SDK's own thread.
//
// Every operation is safe from any thread. The SDK writes nothing to the log from its own thread
// and never logs keys or ad unit ids.

#include "platform/core/EngineService.h"
#include "platform/kits/ads/AdTypes.h"
#include "platform/kits/ads/SdkEvent.h"
#include "platform/math/Math.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {
class World;
}

namespace ads {

class MaxSdk : public engine::EngineService {
  public:
    // The events of one full-screen format. Each passes the ad unit id first.
    struct FullScreenEvents {
        SdkEvent<std::string> OnAdLoaded;
        SdkEvent<std::string, int> OnAdLoadFailed;  // error code
        SdkEvent<std::string, int> OnAdDisplayFailed;
        SdkEvent<std::string> OnAdDisplayed;
        SdkEvent<std::string> OnAdClicked;
        SdkEvent<std::string> OnAdHidden;
        SdkEvent<std::string, Reward> OnAdReceivedReward;  // rewarded formats only
    };

    explicit MaxSdk(engine::World& world);
    ~MaxSdk() override;
    MaxSdk(const MaxSdk&) = delete;
    MaxSdk& operator=(const MaxSdk&) = delete;

    // Ahead of the main-thread queue, so that work an event handler posts runs in the same frame.
    int Order() const override { return -1100; }
    void BeginFrame(engine::World& world) override;

    // --- Events ------------------------------------------------------------------------------------
    SdkEvent<SdkConfiguration> OnSdkInitialized;
    FullScreenEvents& Events(AdFormat format) { return events_[Index(format)]; }

    // --- Initialisation ----------------------------------------------------------------------------
    void SetSdkKey(std::string_view key);
    // Starts initialising once; OnSdkInitialized follows. Later calls do nothing.
    void InitializeSdk();
    bool IsInitialized() const;

    // --- Full-screen ads ---------------------------------------------------------------------------
    // Refused before initialisation has finished, and while the unit is loading, ready or showing.
    void Load(AdFormat format, std::string_view adUnitId);
    // Counted, so that a test sees every time the game asked.
    bool IsReady(AdFormat format, std::string_view adUnitId);
    // Shows a ready ad; refused otherwise.
    void Show(AdFormat format, std::string_view adUnitId, std::string_view placement = {},
              std::string_view customData = {});

    // --- Banners and MRECs -------------------------------------------------------------------------
    // A view is created hidden; operations on a view never created do nothing.
    void CreateBanner(std::string_view adUnitId, AdViewPosition position);
    void SetBannerBackgroundColor(std::string_view adUnitId, engine::Rgba color);
    void ShowBanner(std::string_view adUnitId);
    void HideBanner(std::string_view adUnitId);
    void CreateMRec(std::string_view adUnitId, AdViewPosition position);
    void ShowMRec(std::string_view adUnitId);
    void HideMRec(std::string_view adUnitId);

    // --- Script, for tests and scenarios -----------------------------------------------------------
    // Events already due move to the new thread.
    void SetEventThread(EventThread thread);
    EventThread GetEventThread() const;
    // While held, initialising waits for FinishInitialization.
    void SetInitializationHeld(bool held);
    void FinishInitialization();
    // How the unit's later loads end (default: loaded) and what its later shows do (default:
    // watched and closed).
    void SetLoadOutcome(std::string_view adUnitId, LoadOutcome outcome);
    void SetShowOutcome(std::string_view adUnitId, ShowOutcome outcome);
    // Ends a held load (Held itself does nothing).
    void FinishLoad(AdFormat format, std::string_view adUnitId, LoadOutcome outcome);
    // The player's actions on an ad on screen; nothing happens for an ad not showing.
    void ClickAd(AdFormat format, std::string_view adUnitId);
    void GrantReward(AdFormat format, std::string_view adUnitId, Reward reward);
    void CloseAd(AdFormat format, std::string_view adUnitId);
    // Returns once the SDK's thread has raised every event due (at once on the engine thread,
    // whose events come with the next frame).
    void WaitIdle();

    // --- Read back ---------------------------------------------------------------------------------
    std::string SdkKey() const;
    AdUnitRecord Unit(AdFormat format, std::string_view adUnitId) const;
    std::optional<AdViewRecord> Banner(std::string_view adUnitId) const;
    std::optional<AdViewRecord> MRec(std::string_view adUnitId) const;

  private:
    enum class InitState { Uninitialized, Initializing, Initialized };
    enum class ViewKind { Banner, MRec };
    template <class V>
    using ById = std::map<std::string, V, std::less<>>;

    static std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }
    static bool IsRewarded(AdFormat format) { return format != AdFormat::Interstitial; }

    // Callers hold mutex_.
    AdUnitRecord& UnitLocked(AdFormat format, std::string_view adUnitId);
    void EnqueueLocked(std::function<void()> job);
    template <class V>
    static const V* FindLocked(const ById<V>& map, std::string_view adUnitId);

    // Jobs: each settles the SDK's state, then raises its events with no lock held.
    void FinishInitializing();
    void SettleLoad(AdFormat format, const std::string& adUnitId, LoadOutcome outcome);
    void PlayShow(AdFormat format, const std::string& adUnitId, ShowOutcome outcome);
    // Raises `raise` if the unit is on screen; `closes` takes it off first.
    void OnScreen(AdFormat format, const std::string& adUnitId, bool closes,
                  const std::function<void()>& raise);

    void CreateView(ViewKind kind, std::string_view adUnitId, AdViewPosition position);
    void SetViewVisible(ViewKind kind, std::string_view adUnitId, bool visible);

    // The engine thread logs a handler's failure at once; the SDK thread leaves it for the next frame.
    void RunJob(const std::function<void()>& job, bool onSdkThread);
    void WorkerLoop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job for the SDK thread, or stopping
    std::condition_variable idle_;  // the SDK thread finished a job
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;  // the SDK thread is running a job
    bool stopping_ = false;
    std::thread worker_;
    // Failures of event handlers on the SDK thread, logged by the engine thread.
    std::vector<std::string> failures_;

    EventThread eventThread_ = EventThread::Engine;
    std::string sdkKey_;
    InitState init_ = InitState::Uninitialized;
    bool initHeld_ = false;
    ById<LoadOutcome> loadOutcomes_;
    ById<ShowOutcome> showOutcomes_;
    ById<AdUnitRecord> units_[kFullScreenFormatCount];
    ById<AdViewRecord> views_[2];
    FullScreenEvents events_[kFullScreenFormatCount];
};

}  // namespace ads
