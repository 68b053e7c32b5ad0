/*
 * Tests the advertising manager's life and settings rather than its event handling. The cases
 * cover which manager holds the shared Instance, how values from the account file replace the
 * scene's placeholders, how banners and MRecs are placed and toggled, and what happens when the
 * SDK or the manager is not there. Most tests add a manager, pump frames so that initialisation
 * and the first load can finish, then read the SDK's own records. The account file has to be
 * written before the manager is added, because start-up applies it.
 */
#include "flow/AdAccountSettings.h"
#include "flow/ApplovinMaxManager.h"
#include "tests/flow/FlowFixture.h"

namespace {

using ads::AdFormat;

using ApplovinMaxManagerTest = FlowTest;

TEST_F(ApplovinMaxManagerTest, TheFirstManagerStaysInChargeAcrossSceneLoads) {
    world.AddScene("Menu",
                   [](engine::World& w) { w.CreateObject("Ads").AddComponent<ApplovinMaxManager>(); });
    world.AddScene("Game",
                   [](engine::World& w) { w.CreateObject("Ads again").AddComponent<ApplovinMaxManager>(); });
    // This load takes effect at once, so Instance can be read straight away. The later LoadScene
    // is only a request that is carried out while frames are pumped.
    ASSERT_TRUE(world.LoadSceneNow(0));
    ApplovinMaxManager* first = ApplovinMaxManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    Pump(3);
    ASSERT_TRUE(world.LoadScene(1));
    Pump(3);
    EXPECT_EQ(ApplovinMaxManager::Instance.Get(), first);
    EXPECT_EQ(world.FindByName("Ads"), &first->GetObject()) << "persists across the load";
    EXPECT_EQ(world.FindByName("Ads again"), nullptr) << "the later one removed itself";
    EXPECT_EQ(world.FindAll<ApplovinMaxManager>().size(), 1u);
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "MAX SDK Initialized"), 1)
        << "the second manager never spoke to the SDK";
}

TEST_F(ApplovinMaxManagerTest, ShowInterstitialBeforeTheSdkIsReadyShowsAndLoadsNothing) {
    // Holds initialisation open, so the manager has been added but the SDK never reports ready.
    Sdk().SetInitializationHeld(true);
    ApplovinMaxManager& manager = AddManager();
    Pump(2);
    manager.ShowInterstitial();
    Pump(2);
    // Both counts must be 0: the early call neither shows an ad nor starts a load of its own.
    const ads::AdUnitRecord unit = Sdk().Unit(AdFormat::Interstitial, manager.InterstitialAdUnitId);
    EXPECT_EQ(unit.loadRequests, 0);
    EXPECT_EQ(unit.showRequests, 0);
    EXPECT_FALSE(log.Contains("MAX SDK Initialized"));
}

TEST_F(ApplovinMaxManagerTest, PlaceholdersLeftInPlaceStillInitialiseAndLoad) {
    ApplovinMaxManager& manager = AddManager();
    Pump(3);
    EXPECT_EQ(Sdk().SdkKey(), "ENTER_MAX_SDK_KEY_HERE");
    EXPECT_EQ(Sdk().Unit(AdFormat::Interstitial, "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE").loadRequests, 1);
    // NewLines drops the account settings note, which is why only two lines are expected here and
    // the note is looked up in the whole log below.
    EXPECT_EQ(NewLines(), (std::vector<std::string>{"MAX SDK Initialized", "Interstitial loaded"}));
    EXPECT_TRUE(log.Contains("Ad account settings: no ads.json in the data folder; the scene's values stay"));
    (void)manager;
}

TEST_F(ApplovinMaxManagerTest, AccountValuesComeFromTheConfigurationAndNeverReachTheLog) {
    ASSERT_TRUE(
        engine::Files::WriteText(AdAccountSettings::kFileName,
                                 R"({"MaxSdkKey": "secret-key-123", "InterstitialAdUnitId": "inter-abc",
                                             "RewardedAdUnitId": "rew-def", "BannerAdUnitId": "ban-ghi",
                                             "MRecAdUnitId": "mrec-jkl"})"));
    ApplovinMaxManager& manager = AddManager();
    Pump(3);
    EXPECT_EQ(Sdk().SdkKey(), "secret-key-123");
    EXPECT_EQ(manager.InterstitialAdUnitId, "inter-abc");
    EXPECT_EQ(manager.RewardedInterstitialAdUnitId, "ENTER_REWARD_INTER_AD_UNIT_ID_HERE") << "left out: kept";
    EXPECT_TRUE(Sdk().IsReady(AdFormat::Interstitial, "inter-abc"));

    // A full round of every kind, failures included.
    Sdk().SetShowOutcome("inter-abc", ads::ShowOutcome::DisplayFailed(-23));
    manager.ShowInterstitial();
    manager.InitializeRewardedAds();
    Pump(2);
    manager.ShowRewardedAd();
    manager.InitializeBannerAds(true);
    manager.ToggleBannerVisibility();
    manager.InitializeMRecAds();
    Pump(3);
    // Searches the whole log, not just the new lines, for each of the five configured values, so
    // one that appears inside a longer message or during start-up also fails.
    for (const std::string& line : log.Lines()) {
        for (const char* secret : {"secret-key-123", "inter-abc", "rew-def", "ban-ghi", "mrec-jkl"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST_F(ApplovinMaxManagerTest, BadAccountFilesKeepTheScenesValuesWithALogLine) {
    struct Case {
        const char* text;
        const char* line;
    };
    // The first two texts fail as a whole: one is cut off before its closing quote and brace, the
    // other is an array. The last two parse, but the value is a number or empty, so only that one
    // setting is refused.
    const Case cases[] = {
        {R"({"MaxSdkKey": "secret-key-123)",
         "Ad account settings: ads.json is not a JSON object; the scene's values stay"},
        {R"(["secret-key-123"])",
         "Ad account settings: ads.json is not a JSON object; the scene's values stay"},
        {R"({"MaxSdkKey": 42})",
         "Ad account settings: \"MaxSdkKey\" is not a non-empty text; the scene's value stays"},
        {R"({"MaxSdkKey": ""})",
         "Ad account settings: \"MaxSdkKey\" is not a non-empty text; the scene's value stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(engine::Files::WriteText(AdAccountSettings::kFileName, c.text));
        // Created directly, without a world or a frame, so the only thing that acts on it is the
        // ApplyTo call.
        ApplovinMaxManager manager;
        // A new capture for each case, so exactly one line is expected every time.
        engine::LogCapture lines;
        AdAccountSettings::ApplyTo(manager);
        EXPECT_EQ(lines.Lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(manager.MaxSdkKey, "ENTER_MAX_SDK_KEY_HERE");
    }
}

TEST_F(ApplovinMaxManagerTest, BannerPlacementAndToggles) {
    ApplovinMaxManager& manager = AddManager();
    // True puts the banner at the top and false at the bottom. The second call below uses the same
    // unit id and changes the position.
    manager.InitializeBannerAds(true);
    std::optional<ads::AdViewRecord> banner = Sdk().Banner(manager.BannerAdUnitId);
    ASSERT_TRUE(banner.has_value());
    EXPECT_EQ(banner->position, ads::AdViewPosition::TopCenter);
    EXPECT_EQ(banner->background, (engine::Rgba{0.0f, 0.0f, 0.0f, 1.0f}));
    manager.InitializeBannerAds(false);
    EXPECT_EQ(Sdk().Banner(manager.BannerAdUnitId)->position, ads::AdViewPosition::BottomCenter);

    // Visibility starts off, so the first toggle shows the banner and the second hides it. The
    // manager's flag and the SDK's record must change together.
    manager.ToggleBannerVisibility();
    EXPECT_TRUE(manager.isBannerShowing);
    EXPECT_TRUE(Sdk().Banner(manager.BannerAdUnitId)->visible);
    manager.ToggleBannerVisibility();
    EXPECT_FALSE(manager.isBannerShowing);
    EXPECT_FALSE(Sdk().Banner(manager.BannerAdUnitId)->visible);

    manager.InitializeMRecAds();
    EXPECT_EQ(Sdk().MRec(manager.MRecAdUnitId)->position, ads::AdViewPosition::BottomCenter);
    manager.ToggleMRecVisibility();
    EXPECT_TRUE(manager.isMRecShowing);
    EXPECT_TRUE(Sdk().MRec(manager.MRecAdUnitId)->visible);
    manager.ToggleMRecVisibility();
    EXPECT_FALSE(Sdk().MRec(manager.MRecAdUnitId)->visible);
}

TEST_F(ApplovinMaxManagerTest, ACopyOfAManagerTemplateTakesItsSettings) {
    engine::Object& model = world.CreateTemplate("Ads");
    auto* settings = model.AddComponent<ApplovinMaxManager>();
    settings->InterstitialAdUnitId = "inter-from-template";
    EXPECT_EQ(ApplovinMaxManager::Instance, nullptr) << "a template is not a live manager";
    // Instantiating through the component copies its object and returns the matching component of
    // the copy, which becomes the live manager and loads with the copied unit id.
    ApplovinMaxManager* copy = world.Instantiate(*settings);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(ApplovinMaxManager::Instance.Get(), copy);
    Pump(3);
    EXPECT_TRUE(Sdk().IsReady(AdFormat::Interstitial, "inter-from-template"));
}

TEST_F(ApplovinMaxManagerTest, RequestsWithoutAManagerAreSkipped) {
    ApplovinMaxManager::RequestInterstitial();
    // FindService only looks for an existing service. Sdk() and Pump go through Service instead,
    // so neither is used in this test.
    EXPECT_EQ(world.FindService<ads::MaxSdk>(), nullptr) << "nothing reached for an SDK";
}

}  // namespace
