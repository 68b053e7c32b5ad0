// The slider's value shown as a whole percentage, truncated toward zero, refreshed every frame.

#include "platform/core/Engine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "world/ControllingSliders.h"

#include <gtest/gtest.h>

namespace {

TEST(ControllingSliders, ShowsTheValueAsAWholePercentage) {
    // 0.756 gives 75.6 and must show 75, where rounding would show 76; -0.756 must show -75, where
    // rounding down would show -76. 0.29f times 100 comes to exactly 29 in single precision, but
    // to just under 29 in double, which would truncate to 28.
    const struct {
        float value;
        const char* shown;
    } cases[] = {{0.5f, "50"},  {0.75f, "75"}, {0.756f, "75"},  {0.0f, "0"},
                 {1.0f, "100"}, {0.29f, "29"}, {-0.756f, "-75"}};
    engine::World world;
    engine::Object& o = world.CreateObject("Volume Slider");
    auto* slider = o.AddComponent<engine::Slider>();
    slider->SetRange(-1.0f, 1.0f);
    auto* label = world.CreateObject("Volume Value").AddComponent<engine::Text>();
    o.AddComponent<ControllingSliders>()->Value = label;
    // One world and label serve all the cases, so each step has to replace the text left by the
    // case before.
    for (const auto& c : cases) {
        slider->SetValue(c.value);
        world.Step(0.02f);
        EXPECT_EQ(label->text, c.shown) << c.value;
    }
}

TEST(ControllingSliders, WithoutASliderOnItsObjectTheLabelIsLeftAlone) {
    engine::World world;
    auto* label = world.CreateObject("Volume Value").AddComponent<engine::Text>();
    // A text no percentage could produce, so any write to the label would show.
    label->text = "volume";
    auto* shows = world.CreateObject("Loose").AddComponent<ControllingSliders>();
    shows->Value = label;
    world.Run(2, 0.02f);
    EXPECT_EQ(shows->ValueSlider, nullptr);
    EXPECT_EQ(label->text, "volume");
}

}  // namespace
