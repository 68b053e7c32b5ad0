/*
 * Checks how quality levels set the texture mip limit and the anti-aliasing sample count. The
 * fixture installs three levels and starts on the middle one; a level change then applies that
 * level's values, holding back the sample count when expensive changes are not allowed. Requests
 * are recorded as asked, even when the level had to be clamped.
 */
#include "platform/core/Engine.h"
#include "platform/media/QualitySettings.h"

#include <gtest/gtest.h>

namespace {

using engine::QualitySettings;
using engine::World;

class QualitySettingsTest : public ::testing::Test {
  protected:
    World world;
    QualitySettings& quality = world.Service<QualitySettings>();
    // Each level is a name, a mip limit and a sample count; the final 1 selects Medium.
    void SetUp() override { quality.SetLevels({{"Low", 2, 0}, {"Medium", 1, 2}, {"High", 0, 8}}, 1); }
};

TEST_F(QualitySettingsTest, ALevelBringsItsOwnMipLimitAndAntiAliasingWhenExpensiveChangesAreAllowed) {
    EXPECT_EQ(quality.GetQualityLevel(), 1);
    EXPECT_EQ(quality.Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(quality.AntiAliasing(), 2);

    quality.SetQualityLevel(2, false);
    EXPECT_EQ(quality.GetQualityLevel(), 2);
    EXPECT_EQ(quality.GlobalTextureMipmapLimit(), 0);
    // High asks for 8 samples, but the 2 from Medium stay.
    EXPECT_EQ(quality.AntiAliasing(), 2) << "sample count waits for an expensive change";

    quality.SetQualityLevel(0, true);
    EXPECT_EQ(quality.GlobalTextureMipmapLimit(), 2);
    EXPECT_EQ(quality.AntiAliasing(), 0);

    // Choosing the starting level in SetUp does not count as a request.
    ASSERT_EQ(quality.LevelRequests().size(), 2u);
    EXPECT_FALSE(quality.LevelRequests()[0].applyExpensiveChanges);
}

TEST_F(QualitySettingsTest, OutOfRangeLevelsAreClampedAndBadValuesRefused) {
    engine::LogCapture log;
    quality.SetQualityLevel(7);
    EXPECT_EQ(quality.GetQualityLevel(), 2);
    quality.SetQualityLevel(-1);
    EXPECT_EQ(quality.GetQualityLevel(), 0);
    EXPECT_EQ(quality.LevelRequests().back().index, -1) << "the request is recorded as asked";

    quality.SetGlobalTextureMipmapLimit(3);
    quality.SetGlobalTextureMipmapLimit(-2);
    EXPECT_EQ(quality.GlobalTextureMipmapLimit(), 3);
    for (int samples : {0, 2, 4, 8}) {
        quality.SetAntiAliasing(samples);
        EXPECT_EQ(quality.AntiAliasing(), samples);
    }
    quality.SetAntiAliasing(3);
    // 3 is not an accepted sample count, so the last good value from the loop stays.
    EXPECT_EQ(quality.AntiAliasing(), 8);
    // One line each for level 7, level -1, mip limit -2 and 3 samples.
    EXPECT_EQ(log.Lines().size(), 4u);
}

}  // namespace
