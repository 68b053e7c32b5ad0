#pragma once
// The ad network account values, the SDK key and the five ad unit ids, come from the app's
// configuration rather than the scene: the file "ads.json" in the data folder, an object of texts
// named after the manager's fields, any of which may be left out:
//
//   {"MaxSdkKey": "…", "InterstitialAdUnitId": "…", "RewardedAdUnitId": "…",
//    "RewardedInterstitialAdUnitId": "…", "BannerAdUnitId": "…", "MRecAdUnitId": "…"}
//
// What the file leaves out keeps the scene's value (by default the placeholders). Log lines about
// the file name its keys, never their values.

#include <string_view>

class ApplovinMaxManager;

class AdAccountSettings {
  public:
    static inline constexpr std::string_view kFileName = "ads.json";

    // Overrides the manager's key and ad unit ids with those of the file. A missing file changes
    // nothing; a malformed one, or a value that is not a non-empty text, is skipped with a log line.
    static void ApplyTo(ApplovinMaxManager& manager);
};
