#pragma once
// A world with its own data folder, fresh class-wide flow state, a captured log and the ad SDK,
// for the flow tests. Pump steps frames and lets the SDK's thread, when it has one, raise what is
// due before each frame, so one test body serves both event threads.

#include "flow/ApplovinMaxManager.h"
#include "platform/core/Engine.h"
#include "platform/kits/ads/MaxSdk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

class FlowFixture {
  protected:
    FlowFixture() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        name += "-";
        name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        folder = std::filesystem::temp_directory_path() / ("longrail-flow-" + name);
        std::filesystem::remove_all(folder);
        engine::Files::SetDataFolder(folder);
        engine::Prefs::Reload();
    }
    ~FlowFixture() {
        std::filesystem::remove_all(folder);
        engine::Prefs::Reload();
    }

    ads::MaxSdk& Sdk() { return world.Service<ads::MaxSdk>(); }

    void Pump(int frames = 1, float deltaTime = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            Sdk().WaitIdle();
            world.Step(deltaTime);
        }
        Sdk().WaitIdle();
    }
    // Frames of `deltaTime` until `seconds` of unscaled time have gone by.
    void RunFor(float seconds, float deltaTime = 0.05f) {
        Pump(static_cast<int>(std::lround(seconds / deltaTime)), deltaTime);
    }

    ApplovinMaxManager& AddManager(const std::string& name = "Ads") {
        return *world.CreateObject(name).AddComponent<ApplovinMaxManager>();
    }
    // What the SDK did for the live manager's interstitial unit.
    ads::AdUnitRecord Interstitial() {
        ApplovinMaxManager* manager = ApplovinMaxManager::Instance.Get();
        return manager == nullptr ? ads::AdUnitRecord{}
                                  : Sdk().Unit(ads::AdFormat::Interstitial, manager->InterstitialAdUnitId);
    }
    // Interstitials requested (each asks the SDK whether one is ready) and shown so far.
    int InterstitialsRequested() { return Interstitial().readyChecks; }
    int InterstitialsShown() { return Interstitial().displays; }
    // Log lines since the last call, without the note on the ad account file.
    std::vector<std::string> NewLines() {
        std::vector<std::string> lines = log.TakeNew();
        std::erase_if(lines,
                      [](const std::string& line) { return line.starts_with("Ad account settings:"); });
        return lines;
    }

    // Whether the prefs store reported a malformed file (its line names the fault).
    bool LoggedMalformedPrefs() const {
        return std::any_of(log.Lines().begin(), log.Lines().end(), [](const std::string& line) {
            return line.starts_with("Preferences file is malformed");
        });
    }

    std::filesystem::path folder;
    engine::LogCapture log;
    engine::World world;
};

// For plain tests.
class FlowTest : public FlowFixture, public ::testing::Test {};
