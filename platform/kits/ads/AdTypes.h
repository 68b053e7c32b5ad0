#pragma once
// The ad SDK's plain records: ad formats and placements, the reward and configuration it reports,
// and the outcomes a test or scenario scripts for its requests.

#include "platform/math/Math.h"

#include <string>
#include <utility>

namespace ads {

// The full-screen formats; each has its own ad units, state and events.
enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial };
inline constexpr int kFullScreenFormatCount = 3;

// Where a banner or MREC sits on the screen.
enum class AdViewPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

// Which thread raises the SDK's events: the engine's, at the start of the frame after the request,
// or the SDK's own callback thread, as a phone's SDK does.
enum class EventThread { Engine, Sdk };

struct Reward {
    std::string label;
    int amount = 0;
};

struct SdkConfiguration {
    bool isSuccessfullyInitialized = true;
};

// How a load ends.
struct LoadOutcome {
    enum class Kind {
        Loaded,
        Failed,
        // Stays in flight until the script finishes it (MaxSdk::FinishLoad).
        Held,
    };
    Kind kind = Kind::Loaded;
    int errorCode = 0;

    static LoadOutcome Loaded() { return {}; }
    static LoadOutcome Failed(int code) { return {Kind::Failed, code}; }
    static LoadOutcome Held() { return {Kind::Held, 0}; }
};

// What happens when a ready ad is shown.
struct ShowOutcome {
    enum class Kind {
        // Displayed, watched to the end (rewarded formats grant `reward`) and closed.
        Watched,
        // Displayed and left on screen until the script clicks, rewards or closes it.
        StaysOpen,
        // Never displayed; the ad is used up.
        DisplayFailed,
    };
    Kind kind = Kind::Watched;
    int errorCode = 0;
    Reward reward{"reward", 1};

    static ShowOutcome Watched(Reward reward = {"reward", 1}) {
        return {Kind::Watched, 0, std::move(reward)};
    }
    static ShowOutcome StaysOpen() { return {Kind::StaysOpen, 0, {}}; }
    static ShowOutcome DisplayFailed(int code) { return {Kind::DisplayFailed, code, {}}; }
};

// A full-screen ad unit's slot.
enum class AdState { Empty, Loading, Ready, Showing };

// What the SDK did for one full-screen ad unit, for tests and scenarios to read back.
struct AdUnitRecord {
    AdState state = AdState::Empty;
    int loadRequests = 0;  // every load asked for, taken or not
    int loadsStarted = 0;  // loads that went out to the network
    int readyChecks = 0;   // is-ready questions asked
    int showRequests = 0;  // every show asked for, taken or not
    int displays = 0;      // ads that went on screen
    std::string lastPlacement;
    std::string lastCustomData;
};

// A banner or MREC view.
struct AdViewRecord {
    AdViewPosition position = AdViewPosition::BottomCenter;
    engine::Rgba background{0.0f, 0.0f, 0.0f, 0.0f};
    bool visible = false;
};

}  // namespace ads
