/*
 * Plays an ad SDK from a script. A request changes the unit's state at once under mutex_ and
 * queues a job; the job later raises the events, run by BeginFrame on the engine thread or by
 * WorkerLoop on the SDK's own thread. A full-screen unit goes from Empty through Loading, Ready
 * and Showing back to Empty, and loads are taken only once initialisation has finished. Jobs run
 * in the order queued and raise events with mutex_ released, because handlers may call straight
 * back into the SDK and the mutex is not recursive.
 */
#include "platform/kits/ads/MaxSdk.h"

#include "platform/core/Log.h"

#include <exception>
#include <utility>

namespace ads {

MaxSdk::MaxSdk(engine::World& /*world*/) {}

MaxSdk::~MaxSdk() {
    {
        // Set under the lock so that the worker cannot test its wait condition, miss the change
        // and then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joined with the lock released, since the worker needs it to wake and leave. Jobs still
    // queued are dropped, and no worker exists if the SDK thread was never chosen.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void MaxSdk::BeginFrame(engine::World& /*world*/) {
    std::deque<std::function<void()>> due;
    std::vector<std::string> failures;
    {
        std::lock_guard lock(mutex_);
        // Failures are collected whichever thread raises events, so those left by the SDK thread
        // are still logged after a switch back to the engine thread.
        failures.swap(failures_);
        // In Sdk mode the queue belongs to the worker and stays untouched here.
        if (eventThread_ == EventThread::Engine) {
            due.swap(jobs_);
        }
    }
    for (const std::string& failure : failures) {
        engine::Log::Write(failure);
    }
    // Jobs queued by these events' handlers wait for the next frame.
    for (const auto& job : due) {
        RunJob(job, false);
    }
}

// --- Initialisation --------------------------------------------------------------------------------

void MaxSdk::SetSdkKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    sdkKey_ = key;
}

void MaxSdk::InitializeSdk() {
    std::lock_guard lock(mutex_);
    if (init_ != InitState::Uninitialized) {
        return;
    }
    // Leaving Uninitialized right away is what makes a second call return early, even before the
    // queued job has run.
    init_ = InitState::Initializing;
    if (!initHeld_) {
        EnqueueLocked([this] { FinishInitializing(); });
    }
}

bool MaxSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return init_ == InitState::Initialized;
}

// Read only when InitializeSdk starts, so clearing it afterwards does not release a start already
// held; that takes FinishInitialization.
void MaxSdk::SetInitializationHeld(bool held) {
    std::lock_guard lock(mutex_);
    initHeld_ = held;
}

void MaxSdk::FinishInitialization() {
    std::lock_guard lock(mutex_);
    if (init_ == InitState::Initializing) {
        EnqueueLocked([this] { FinishInitializing(); });
    }
}

void MaxSdk::FinishInitializing() {
    {
        std::lock_guard lock(mutex_);
        if (init_ != InitState::Initializing) {
            return;  // a second finish for the same start
        }
        init_ = InitState::Initialized;
    }
    // Raised after the state is Initialized, so a handler can call Load at once and have it
    // accepted.
    OnSdkInitialized.Raise(SdkConfiguration{});
}

// --- Full-screen ads -------------------------------------------------------------------------------

void MaxSdk::Load(AdFormat format, std::string_view adUnitId) {
    std::lock_guard lock(mutex_);
    AdUnitRecord& unit = UnitLocked(format, adUnitId);
    // Counted before the refusal test, so with one load in flight a second request gives
    // loadRequests 2 and loadsStarted 1.
    ++unit.loadRequests;
    if (init_ != InitState::Initialized || unit.state != AdState::Empty) {
        return;
    }
    unit.state = AdState::Loading;
    ++unit.loadsStarted;
    const LoadOutcome* scripted = FindLocked(loadOutcomes_, adUnitId);
    // The outcome is copied at request time; a later SetLoadOutcome affects only later loads.
    const LoadOutcome outcome = scripted != nullptr ? *scripted : LoadOutcome::Loaded();
    if (outcome.kind != LoadOutcome::Kind::Held) {
        // The id is copied into the job because the caller's string_view may no longer be valid
        // when the job runs.
        EnqueueLocked(
            [this, format, id = std::string(adUnitId), outcome] { SettleLoad(format, id, outcome); });
    }
}

bool MaxSdk::IsReady(AdFormat format, std::string_view adUnitId) {
    std::lock_guard lock(mutex_);
    // Asking about an unknown unit creates its record, so the question is counted even if no load
    // was ever requested.
    AdUnitRecord& unit = UnitLocked(format, adUnitId);
    ++unit.readyChecks;
    return unit.state == AdState::Ready;
}

void MaxSdk::Show(AdFormat format, std::string_view adUnitId, std::string_view placement,
                  std::string_view customData) {
    std::lock_guard lock(mutex_);
    AdUnitRecord& unit = UnitLocked(format, adUnitId);
    ++unit.showRequests;
    // Placement and custom data are recorded even when the show is then refused.
    unit.lastPlacement = placement;
    unit.lastCustomData = customData;
    if (unit.state != AdState::Ready) {
        return;
    }
    const ShowOutcome* scripted = FindLocked(showOutcomes_, adUnitId);
    ShowOutcome outcome = scripted != nullptr ? *scripted : ShowOutcome::Watched();
    if (outcome.kind == ShowOutcome::Kind::DisplayFailed) {
        // The slot is freed here, before OnAdDisplayFailed is raised, so a new load can be taken
        // already.
        unit.state = AdState::Empty;
    } else {
        // Showing from the moment of the request, so a second Show before the events arrive is
        // refused and the ad cannot be used twice.
        unit.state = AdState::Showing;
        ++unit.displays;
    }
    EnqueueLocked([this, format, id = std::string(adUnitId), outcome = std::move(outcome)] {
        PlayShow(format, id, outcome);
    });
}

void MaxSdk::SettleLoad(AdFormat format, const std::string& adUnitId, LoadOutcome outcome) {
    {
        std::lock_guard lock(mutex_);
        AdUnitRecord& unit = UnitLocked(format, adUnitId);
        // Only a loading unit can settle. If a load scripted to succeed is also ended through
        // FinishLoad, the first job makes it Ready and the second stops here without an event.
        if (unit.state != AdState::Loading) {
            return;
        }
        // A failed load returns the slot to Empty before its event, so the handler can retry
        // directly.
        unit.state = outcome.kind == LoadOutcome::Kind::Loaded ? AdState::Ready : AdState::Empty;
    }
    FullScreenEvents& events = Events(format);
    if (outcome.kind == LoadOutcome::Kind::Loaded) {
        events.OnAdLoaded.Raise(adUnitId);
    } else {
        events.OnAdLoadFailed.Raise(adUnitId, outcome.errorCode);
    }
}

// Show has already set the unit's state, so this only raises events. A watched rewarded ad gives
// displayed, reward, hidden, in that order; an interstitial skips the reward.
void MaxSdk::PlayShow(AdFormat format, const std::string& adUnitId, ShowOutcome outcome) {
    FullScreenEvents& events = Events(format);
    switch (outcome.kind) {
        case ShowOutcome::Kind::DisplayFailed:
            events.OnAdDisplayFailed.Raise(adUnitId, outcome.errorCode);
            return;
        case ShowOutcome::Kind::StaysOpen:
            events.OnAdDisplayed.Raise(adUnitId);
            return;
        case ShowOutcome::Kind::Watched:
            events.OnAdDisplayed.Raise(adUnitId);
            if (IsRewarded(format)) {
                OnScreen(format, adUnitId, false,
                         [&] { events.OnAdReceivedReward.Raise(adUnitId, outcome.reward); });
            }
            // Closing goes last, because OnScreen would drop the reward once the unit has left
            // Showing.
            OnScreen(format, adUnitId, true, [&] { events.OnAdHidden.Raise(adUnitId); });
            return;
    }
}

void MaxSdk::OnScreen(AdFormat format, const std::string& adUnitId, bool closes,
                      const std::function<void()>& raise) {
    {
        std::lock_guard lock(mutex_);
        AdUnitRecord& unit = UnitLocked(format, adUnitId);
        if (unit.state != AdState::Showing) {
            return;
        }
        if (closes) {
            // Emptied before the event, so an OnAdHidden handler can load the next ad straight
            // away.
            unit.state = AdState::Empty;
        }
    }
    raise();
}

// --- Script ----------------------------------------------------------------------------------------

void MaxSdk::SetEventThread(EventThread thread) {
    std::lock_guard lock(mutex_);
    eventThread_ = thread;
    // The worker is started once and kept. After a switch back to the engine thread it sleeps
    // until Sdk mode returns or the SDK is destroyed.
    if (thread == EventThread::Sdk && !worker_.joinable()) {
        worker_ = std::thread([this] { WorkerLoop(); });
    }
    // Wakes the worker for jobs queued before the switch, which would otherwise wait for the next
    // request.
    wake_.notify_all();
}

EventThread MaxSdk::GetEventThread() const {
    std::lock_guard lock(mutex_);
    return eventThread_;
}

void MaxSdk::SetLoadOutcome(std::string_view adUnitId, LoadOutcome outcome) {
    std::lock_guard lock(mutex_);
    loadOutcomes_.insert_or_assign(std::string(adUnitId), outcome);
}

void MaxSdk::SetShowOutcome(std::string_view adUnitId, ShowOutcome outcome) {
    std::lock_guard lock(mutex_);
    showOutcomes_.insert_or_assign(std::string(adUnitId), std::move(outcome));
}

// The unit's state is checked when the job runs, not here, so finishing a unit that is not loading
// does nothing.
void MaxSdk::FinishLoad(AdFormat format, std::string_view adUnitId, LoadOutcome outcome) {
    if (outcome.kind == LoadOutcome::Kind::Held) {
        return;
    }
    std::lock_guard lock(mutex_);
    EnqueueLocked([this, format, id = std::string(adUnitId), outcome] { SettleLoad(format, id, outcome); });
}

void MaxSdk::ClickAd(AdFormat format, std::string_view adUnitId) {
    std::lock_guard lock(mutex_);
    // Whether the ad is on screen is decided when the job runs. After Show with StaysOpen, a click
    // scripted at once is queued behind the show and so arrives after OnAdDisplayed.
    EnqueueLocked([this, format, id = std::string(adUnitId)] {
        OnScreen(format, id, false, [&] { Events(format).OnAdClicked.Raise(id); });
    });
}

void MaxSdk::GrantReward(AdFormat format, std::string_view adUnitId, Reward reward) {
    // An interstitial has no reward to give, so nothing is queued.
    if (!IsRewarded(format)) {
        return;
    }
    std::lock_guard lock(mutex_);
    EnqueueLocked([this, format, id = std::string(adUnitId), reward = std::move(reward)] {
        OnScreen(format, id, false, [&] { Events(format).OnAdReceivedReward.Raise(id, reward); });
    });
}

void MaxSdk::CloseAd(AdFormat format, std::string_view adUnitId) {
    std::lock_guard lock(mutex_);
    EnqueueLocked([this, format, id = std::string(adUnitId)] {
        OnScreen(format, id, true, [&] { Events(format).OnAdHidden.Raise(id); });
    });
}

void MaxSdk::WaitIdle() {
    std::unique_lock lock(mutex_);
    // busy_ is tested in both modes, because a job begun on the SDK thread may still be running
    // after a switch to the engine thread. A handler on the SDK thread must not call this: busy_
    // stays true until that handler returns.
    idle_.wait(lock, [this] { return !busy_ && (jobs_.empty() || eventThread_ == EventThread::Engine); });
}

// --- Banners and MRECs -----------------------------------------------------------------------------

void MaxSdk::CreateBanner(std::string_view adUnitId, AdViewPosition position) {
    CreateView(ViewKind::Banner, adUnitId, position);
}

void MaxSdk::SetBannerBackgroundColor(std::string_view adUnitId, engine::Rgba color) {
    std::lock_guard lock(mutex_);
    auto& banners = views_[static_cast<std::size_t>(ViewKind::Banner)];
    if (auto it = banners.find(adUnitId); it != banners.end()) {
        it->second.background = color;
    }
}

void MaxSdk::ShowBanner(std::string_view adUnitId) { SetViewVisible(ViewKind::Banner, adUnitId, true); }

void MaxSdk::HideBanner(std::string_view adUnitId) { SetViewVisible(ViewKind::Banner, adUnitId, false); }

void MaxSdk::CreateMRec(std::string_view adUnitId, AdViewPosition position) {
    CreateView(ViewKind::MRec, adUnitId, position);
}

void MaxSdk::ShowMRec(std::string_view adUnitId) { SetViewVisible(ViewKind::MRec, adUnitId, true); }

void MaxSdk::HideMRec(std::string_view adUnitId) { SetViewVisible(ViewKind::MRec, adUnitId, false); }

void MaxSdk::CreateView(ViewKind kind, std::string_view adUnitId, AdViewPosition position) {
    std::lock_guard lock(mutex_);
    AdViewRecord view;
    view.position = position;
    // Creating a view again replaces it: a visible banner becomes hidden and its background
    // returns to the default.
    views_[static_cast<std::size_t>(kind)].insert_or_assign(std::string(adUnitId), view);
}

void MaxSdk::SetViewVisible(ViewKind kind, std::string_view adUnitId, bool visible) {
    std::lock_guard lock(mutex_);
    auto& views = views_[static_cast<std::size_t>(kind)];
    if (auto it = views.find(adUnitId); it != views.end()) {
        it->second.visible = visible;
    }
}

// --- Read back -------------------------------------------------------------------------------------

std::string MaxSdk::SdkKey() const {
    std::lock_guard lock(mutex_);
    return sdkKey_;
}

AdUnitRecord MaxSdk::Unit(AdFormat format, std::string_view adUnitId) const {
    std::lock_guard lock(mutex_);
    // Looked up without creating, so reading back leaves the records unchanged; an unknown unit
    // reads as Empty with zero counts.
    const AdUnitRecord* unit = FindLocked(units_[Index(format)], adUnitId);
    return unit != nullptr ? *unit : AdUnitRecord{};
}

std::optional<AdViewRecord> MaxSdk::Banner(std::string_view adUnitId) const {
    std::lock_guard lock(mutex_);
    const AdViewRecord* view = FindLocked(views_[static_cast<std::size_t>(ViewKind::Banner)], adUnitId);
    return view != nullptr ? std::optional(*view) : std::nullopt;
}

std::optional<AdViewRecord> MaxSdk::MRec(std::string_view adUnitId) const {
    std::lock_guard lock(mutex_);
    const AdViewRecord* view = FindLocked(views_[static_cast<std::size_t>(ViewKind::MRec)], adUnitId);
    return view != nullptr ? std::optional(*view) : std::nullopt;
}

// --- Internals -------------------------------------------------------------------------------------

AdUnitRecord& MaxSdk::UnitLocked(AdFormat format, std::string_view adUnitId) {
    auto& units = units_[Index(format)];
    auto it = units.find(adUnitId);
    if (it == units.end()) {
        it = units.emplace(std::string(adUnitId), AdUnitRecord{}).first;
    }
    return it->second;
}

// The pointer leads into the map, so callers copy what they need before releasing the lock.
template <class V>
const V* MaxSdk::FindLocked(const ById<V>& map, std::string_view adUnitId) {
    auto it = map.find(adUnitId);
    return it == map.end() ? nullptr : &it->second;
}

void MaxSdk::EnqueueLocked(std::function<void()> job) {
    jobs_.push_back(std::move(job));
    // Only the worker waits on wake_, so one notification is enough. In Engine mode a sleeping
    // worker finds its condition false and waits again.
    wake_.notify_one();
}

void MaxSdk::RunJob(const std::function<void()>& job, bool onSdkThread) {
    // An exception leaving the worker's thread function would end the program, and one leaving
    // BeginFrame would skip the remaining due jobs.
    try {
        job();
    } catch (const std::exception& e) {
        const std::string line = std::string("Ad SDK: an event handler failed: ") + e.what();
        if (onSdkThread) {
            std::lock_guard lock(mutex_);
            failures_.push_back(line);
        } else {
            engine::Log::Write(line);
        }
    }
}

void MaxSdk::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock,
                   [this] { return stopping_ || (eventThread_ == EventThread::Sdk && !jobs_.empty()); });
        // Tested before taking a job, so stopping wins over work still queued.
        if (stopping_) {
            return;
        }
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set in the same locked stretch that removes the job; otherwise WaitIdle could see an
        // empty queue and return while the last job was still to run.
        busy_ = true;
        lock.unlock();
        RunJob(job, true);
        lock.lock();
        busy_ = false;
        // Signalled after each job, not just the last; WaitIdle tests its condition again and
        // keeps waiting while jobs remain.
        idle_.notify_all();
    }
}

}  // namespace ads
