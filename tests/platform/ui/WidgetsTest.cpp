/*
 * Drives buttons, sliders, dropdowns and widget templates in a running world and checks the
 * values, texts and callback counts they end with. The fixture makes one canvas, and most tests
 * hang a widget under it, then call the widget directly or tap it through the world's input
 * service. Listeners capture local counters and lists by reference, so a missing or extra
 * notification fails a test just as a wrong value does.
 */
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Vec2;

// Widgets on a 1920 × 1080 canvas; each widget covers 200 × 100 from the screen point (100, 100).
class WidgetsTest : public ::testing::Test {
  protected:
    Object& Widget(const std::string& name) {
        Object& o = world.CreateObject(name, &canvas);
        auto* rect = o.AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {100, 100};
        rect->sizeDelta = {200, 100};
        o.AddComponent<engine::Image>();
        return o;
    }
    // Press and release get a step each, so the button is down on one frame and up on the next.
    // With both set before a single step, no frame would see it held.
    void Tap(Vec2 at, int button = 0) {
        input.SetPointerPosition(at);
        input.SetMouseButton(button, true);
        world.Step(0.05f);
        input.SetMouseButton(button, false);
        world.Step(0.05f);
    }

    // Must stay the first member: members are initialised in declaration order, and the services
    // and the canvas below are all taken from this world.
    engine::World world;
    engine::EventSystem& events = world.Service<engine::EventSystem>();
    engine::Input& input = world.Service<engine::Input>();
    Object& canvas = [this]() -> Object& {
        Object& o = world.CreateObject("Canvas");
        o.AddComponent<engine::Canvas>();
        return o;
    }();
};

TEST_F(WidgetsTest, ButtonRunsItsActionListOnALeftClickAndTheListCanBeReplaced) {
    auto* button = Widget("UseButton").AddComponent<engine::Button>();
    std::vector<std::string> ran;
    button->onClick.AddListener([&] { ran.push_back("pickup"); });
    Tap({150, 150});
    Tap({150, 150}, 1);  // the right button does not press
    EXPECT_EQ(ran, std::vector<std::string>{"pickup"});

    // Without this the next tap would run both listeners and add a second "pickup" before "lever".
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] { ran.push_back("lever"); });
    Tap({150, 150});
    EXPECT_EQ(ran, (std::vector<std::string>{"pickup", "lever"}));

    // Three presses must do nothing: a tap and a direct call while not interactable, then a call
    // while interactable again but on an inactive object. The list staying at two entries proves
    // it for each.
    button->interactable = false;
    Tap({150, 150});
    button->Press();
    button->interactable = true;
    button->GetObject().SetActive(false);
    button->Press();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(WidgetsTest, SliderKeepsItsValueInRangeAndReportsOnlyRealChanges) {
    auto* slider = Widget("Volume").AddComponent<engine::Slider>();
    int changes = 0;
    slider->onValueChanged.AddListener([&] { ++changes; });

    struct Case {
        float set;
        float expected;
        int changes;
    };
    // The last column is the running total of notifications. Setting 0.75 again adds none, 2
    // clamps to 1 and -3 clamps to 0 with one each, and NaN reads back as 0, already the value, so
    // the total stays 3.
    const Case cases[] = {{0.75f, 0.75f, 1},
                          {0.75f, 0.75f, 1},
                          {2.0f, 1.0f, 2},
                          {-3.0f, 0.0f, 3},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f, 3}};
    for (const Case& c : cases) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expected) << c.set;
        EXPECT_EQ(changes, c.changes) << c.set;
    }
    // The value really moves here, from 0 to 0.5, yet the total stays 3.
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(changes, 3);

    slider->SetRange(-1.0f, 0.25f);  // the value 0.5 no longer fits
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(changes, 4);
    slider->SetRange(0.0f, 10.0f);
    slider->wholeNumbers = true;
    // 6.6 rounds to 7, and 7 over a range of 10 is 0.7 normalised.
    slider->SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 7.0f);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.7f);

    // Pressing a quarter of the way along sets a quarter of the range.
    slider->wholeNumbers = false;
    // The widget spans x 100 to 300, so x = 150 lies (150 − 100) / 200 = 0.25 along, and 0.25 × 10
    // = 2.5. Whole numbers have to be off, or 2.5 could not be held.
    Tap({150, 150});
    EXPECT_FLOAT_EQ(slider->Value(), 2.5f);
}

TEST_F(WidgetsTest, DropdownClampsTheSelectedIndexIntoItsList) {
    Object& o = Widget("Resolution");
    auto* dropdown = o.AddComponent<engine::Dropdown>();
    Object& caption = world.CreateObject("Label", &o);
    dropdown->captionText = caption.AddComponent<engine::Text>();
    int changes = 0;
    dropdown->onValueChanged.AddListener([&] { ++changes; });

    dropdown->SetValue(2);  // an empty list keeps its index and reports nothing
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(changes, 0);

    dropdown->AddOptions({"1280 x 720", "1920 x 1080", "2560 x 1440"});
    EXPECT_EQ(caption.GetComponent<engine::Text>()->text, "1280 x 720");
    struct Case {
        int set;
        int expected;
        int changes;
    };
    // Three options allow indices 0 to 2, so 7 becomes 2 and -1 becomes 0. The second -1 is
    // reported again although the index stays 0, while a plain 0 is not: the outcome of comparing
    // the requested index, before clamping, with the current one.
    const Case cases[] = {{1, 1, 1}, {1, 1, 1}, {7, 2, 2}, {-1, 0, 3}, {-1, 0, 4}, {0, 0, 4}};
    for (const Case& c : cases) {
        dropdown->SetValue(c.set);
        EXPECT_EQ(dropdown->Value(), c.expected) << c.set;
        EXPECT_EQ(changes, c.changes) << c.set;
    }
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(dropdown->SelectedText(), "1920 x 1080");
    EXPECT_EQ(caption.GetComponent<engine::Text>()->text, "1920 x 1080");
    EXPECT_EQ(changes, 4);

    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(dropdown->SelectedText(), "");
}

TEST_F(WidgetsTest, CopiesOfAWidgetTemplateKeepTheirSettings) {
    Object& cellTemplate = world.CreateTemplate("Cell");
    auto* rect = cellTemplate.AddComponent<engine::RectTransform>();
    rect->pivot = {0, 1};
    rect->sizeDelta = {70, 70};
    auto* image = cellTemplate.AddComponent<engine::Image>();
    image->color = {0.2f, 0.3f, 0.4f, 1.0f};
    image->sprite = {"cell", {64, 64}};
    image->SetFillAmount(0.5f);
    image->raycastTarget = false;
    Object& label = world.CreateTemplate("Count");
    // Parenting the label to the cell makes it part of the template, so instantiating the cell
    // copies the label too.
    label.SetParent(&cellTemplate);
    label.AddComponent<engine::Text>()->text = "12";

    Object& copy = world.Instantiate(cellTemplate, &canvas);
    const auto* copiedImage = copy.GetComponent<engine::Image>();
    EXPECT_EQ(copy.GetComponent<engine::RectTransform>()->sizeDelta, Vec2(70, 70));
    EXPECT_EQ(copiedImage->color, image->color);
    EXPECT_EQ(copiedImage->sprite, image->sprite);
    EXPECT_FLOAT_EQ(copiedImage->FillAmount(), 0.5f);
    EXPECT_FALSE(copiedImage->raycastTarget);
    EXPECT_EQ(copy.GetComponentInChildren<engine::Text>()->text, "12");

    // The fill amount is held within 0 to 1, and NaN ends up as 0.
    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    image->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
}

}  // namespace
