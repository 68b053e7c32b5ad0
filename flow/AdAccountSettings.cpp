/*
 * Replaces the manager's ad account values with those found in an optional JSON file, one field at
 * a time. A file that is absent or unusable leaves all fields as they were, while one bad entry
 * costs only that entry. It has to run before the manager passes its key to the SDK.
 */
#include "flow/AdAccountSettings.h"

#include "flow/ApplovinMaxManager.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <string>
#include <utility>

void AdAccountSettings::ApplyTo(ApplovinMaxManager& manager) {
    const std::optional<std::string> text = engine::Files::ReadText(kFileName);
    if (!text) {
        engine::Log::Write("Ad account settings: no " + std::string(kFileName) +
                           " in the data folder; the scene's values stay");
        return;
    }
    // Parsed without exceptions: a parse error's message quotes the text, which holds the key.
    const engine::Json settings = engine::Json::parse(*text, nullptr, false);
    // A failed parse gives a discarded value, which is no object either, so broken text and a
    // valid array both end here.
    if (!settings.is_object()) {
        engine::Log::Write("Ad account settings: " + std::string(kFileName) +
                           " is not a JSON object; the scene's values stay");
        return;
    }
    // The pointers lead straight into the manager, so the loop below writes its fields directly.
    const std::pair<const char*, std::string*> fields[] = {
        {"MaxSdkKey", &manager.MaxSdkKey},
        {"InterstitialAdUnitId", &manager.InterstitialAdUnitId},
        {"RewardedAdUnitId", &manager.RewardedAdUnitId},
        {"RewardedInterstitialAdUnitId", &manager.RewardedInterstitialAdUnitId},
        {"BannerAdUnitId", &manager.BannerAdUnitId},
        {"MRecAdUnitId", &manager.MRecAdUnitId},
    };
    for (const auto& [key, field] : fields) {
        auto it = settings.find(key);
        if (it == settings.end()) {
            continue;
        }
        // The type test must come first, as taking a string reference from another type throws.
        // Given {"MaxSdkKey": "abc", "BannerAdUnitId": ""}, the key is replaced, the banner id is
        // logged and kept, and the other four are kept silently.
        if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
            engine::Log::Write("Ad account settings: \"" + std::string(key) +
                               "\" is not a non-empty text; the scene's value stays");
            continue;
        }
        *field = it->get<std::string>();
    }
}
