/*
 * Checks how anchors, pivots, sizes and scales turn into screen placement, and how screen
 * placement turns back into layout values. The fixture builds a canvas with one panel, and the
 * tests hang further rectangles on them and compare the results with values worked out by hand.
 * Screen y grows upwards, so an offset down from a top edge is negative. Within a test the steps
 * build on one another: a scale or parent set early enters into the later numbers. Each test gets
 * a new world, so nothing carries over between them.
 */
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

#include <gtest/gtest.h>

namespace {

using engine::Canvas;
using engine::Object;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 1920 × 1080 canvas with a 400 × 300 panel whose top-left corner sits 100 right of and 50 below
// the screen's top-left corner.
class RectTransformTest : public ::testing::Test {
  protected:
    // Both anchors get the same point, so the size is exactly the size delta. A test that wants a
    // stretched rectangle moves one anchor afterwards.
    RectTransform& AddRect(Object& o, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
        auto* rect = o.AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = anchor;
        rect->pivot = pivot;
        rect->anchoredPosition = position;
        rect->sizeDelta = size;
        return *rect;
    }

    engine::World world;
    Object& canvasObject = world.CreateObject("Canvas");
    Canvas* canvas = canvasObject.AddComponent<Canvas>();
    Object& panelObject = world.CreateObject("Panel", &canvasObject);
    // The panel's top edge is at 1080 - 50 = 1030, so it covers x 100 to 500 and y 730 to 1030.
    RectTransform& panel = AddRect(panelObject, {0, 1}, {0, 1}, {100, -50}, {400, 300});
};

TEST_F(RectTransformTest, LayoutPositionIsThePivotOffsetFromTheParentsAnchorPoint) {
    ExpectNear(panel.ScreenPosition(), {100, 1030});
    Object& cell = world.CreateObject("3,1", &panelObject);
    // The offset counts from the panel's top-left corner: (100 + 210, 1030 - 70) = (310, 960). The
    // pivot is the cell's own top-left corner, so its lower edge is 70 further down, at 890.
    RectTransform& cellRect = AddRect(cell, {0, 1}, {0, 1}, {210, -70}, {70, 70});
    ExpectNear(cellRect.ScreenPosition(), {310, 960});
    ExpectNear(cellRect.ScreenRect().min, {310, 890});
    ExpectNear(cellRect.ScreenRect().size, {70, 70});

    // Centre anchors and pivot: the offset is from the middle of the panel to the middle of the cell.
    RectTransform& centred =
        AddRect(world.CreateObject("c", &panelObject), {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 50});
    ExpectNear(centred.ScreenPosition(), {100 + 200 + 10, 1030 - 150 + 20});

    // Stretched anchors take the parent's size minus the size delta.
    RectTransform& fill =
        AddRect(world.CreateObject("fill", &panelObject), {0, 0}, {0.5f, 0.5f}, {0, 0}, {-20, -40});
    // The width is now 400 - 20 = 380 and the height 300 - 40 = 260. Centred in the panel, that
    // leaves 10 at each side and 20 above and below, so the lower-left corner is (110, 750).
    fill.anchorMax = {1, 1};
    ExpectNear(fill.Size(), {380, 260});
    ExpectNear(fill.ScreenRect().min, {110, 750});
    // Between stretched anchors the delta is the wanted size minus the parent's: 100 - 400 = -300
    // and 100 - 300 = -200.
    fill.SetSize({100, 100});
    ExpectNear(fill.sizeDelta, {-300, -200});
}

TEST_F(RectTransformTest, ScreenSizeScaleFactorAndScalesMapCanvasUnitsToScreenUnits) {
    world.Service<engine::UiScreen>().size = {800, 600};
    ExpectNear(panel.ScreenPosition(), {100, 550});
    // The canvas now measures 400 × 300 units of two screen units each. The panel's corner is at
    // (100, 300 - 50) in canvas units, hence (200, 500) on the screen.
    canvas->scaleFactor = 2.0f;
    ExpectNear(canvas->Size(), {400, 300});
    ExpectNear(panel.ScreenPosition(), {200, 500});
    // The panel's scale of 0.5 and the canvas's factor of 2 cancel out for its children, so the
    // child's offset of 40 units is also 40 on the screen.
    panelObject.SetLocalScale({0.5f, 0.5f, 1.0f});
    RectTransform& child =
        AddRect(world.CreateObject("child", &panelObject), {0, 1}, {0, 1}, {40, -40}, {10, 10});
    ExpectNear(child.ScreenPosition(), {240, 460});
    ExpectNear(child.ScreenScale(), {1, 1});
    ExpectNear(child.ScreenToLocal({250, 450}), {10, -10});

    // The setter writes the layout offset from the panel's corner: (300 - 200, 300 - 500) = (100,
    // -200), at a combined scale of 1.
    child.SetScreenPosition({300, 300});
    ExpectNear(child.ScreenPosition(), {300, 300});
    ExpectNear(child.anchoredPosition, {100, -200});
}

TEST_F(RectTransformTest, ReparentingKeepsOrLeavesTheOnScreenPlacement) {
    Object& other = world.CreateObject("Other", &canvasObject);
    AddRect(other, {1, 0}, {1, 0}, {-100, 100}, {200, 200});
    other.SetLocalScale({2.0f, 2.0f, 1.0f});

    Object& widget = world.CreateObject("widget", &panelObject);
    RectTransform& rect = AddRect(widget, {0, 1}, {0, 1}, {70, -140}, {70, 70});
    const Vec2 before = rect.ScreenPosition();
    const engine::RectTransform::Rect area = rect.ScreenRect();

    // The new parent is scaled by 2, so keeping the size on the screen takes a local scale of 1 /
    // 2 = 0.5.
    rect.SetParent(&other, true);
    EXPECT_EQ(widget.Parent(), &other);
    ExpectNear(rect.ScreenPosition(), before);
    ExpectNear(rect.ScreenRect().size, area.size);
    EXPECT_NEAR(rect.LocalScale().x, 0.5f, 1e-5f);

    // Without keeping, the layout values stay and the widget lands elsewhere.
    const Vec2 layout = rect.anchoredPosition;
    rect.SetParent(&panelObject, false);
    ExpectNear(rect.anchoredPosition, layout);
    EXPECT_GT(engine::Distance(rect.ScreenPosition(), before), 1.0f);

    // A refused parent (its own descendant) changes nothing.
    Object& inner = world.CreateObject("inner", &widget);
    AddRect(inner, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    // Taken after the move back, since the placement to preserve is the current one and not the
    // first.
    const Vec2 now = rect.ScreenPosition();
    engine::LogCapture log;
    rect.SetParent(&inner, true);
    EXPECT_EQ(widget.Parent(), &panelObject);
    ExpectNear(rect.ScreenPosition(), now);
}

}  // namespace
