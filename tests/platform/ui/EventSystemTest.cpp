#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerEnterHandler.h"
#include "platform/ui/PointerExitHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiPieces.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::PointerEvent;
using engine::Vec2;

std::vector<std::string>* eventLog = nullptr;

// Writes each pointer event as "object:Event under", with the click count and button for clicks.
class PointerRecorder : public engine::Component,
                        public engine::PointerClickHandler,
                        public engine::BeginDragHandler,
                        public engine::DragHandler,
                        public engine::EndDragHandler,
                        public engine::PointerEnterHandler,
                        public engine::PointerExitHandler {
  public:
    void OnPointerClick(PointerEvent& e) override {
        Note("Click" + std::to_string(e.clickCount) + (e.button == engine::PointerButton::Right ? "R" : ""),
             e);
    }
    void OnBeginDrag(PointerEvent& e) override {
        if (ignoreHitsWhileDragged) {
            GetObject().GetComponent<engine::Image>()->raycastTarget = false;
        }
        Note("BeginDrag", e);
    }
    void OnDrag(PointerEvent& e) override { Note("Drag", e); }
    void OnEndDrag(PointerEvent& e) override { Note("EndDrag", e); }
    void OnPointerEnter(PointerEvent& e) override { Note("Enter", e); }
    void OnPointerExit(PointerEvent& e) override { Note("Exit", e); }

    bool ignoreHitsWhileDragged = false;

  private:
    void Note(const std::string& what, const PointerEvent& e) {
        if (eventLog != nullptr) {
            const Object* under = e.objectUnderPointer.Get();
            eventLog->push_back(GetObject().Name() + ":" + what + " " + (under ? under->Name() : "-"));
        }
    }
};

// A 1920 × 1080 screen-space canvas with a 700 × 700 panel whose lower-left corner is at (100, 100),
// and 100 × 100 widgets placed by their lower-left corner in panel units.
class EventSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { eventLog = &events; }
    void TearDown() override { eventLog = nullptr; }

    Object& Widget(const std::string& name, Object& parent, Vec2 lowerLeft, Vec2 size = {100, 100}) {
        return uitest::Widget(world, name, parent, lowerLeft, size);
    }
    Object& NewCanvas(const std::string& name) {
        Object& o = world.CreateObject(name);
        o.AddComponent<engine::Canvas>();
        return o;
    }
    void Frame(float dt = 0.05f) { world.Step(dt); }
    void MoveTo(Vec2 p) {
        input.SetPointerPosition(p);
        Frame();
    }
    void Press(int button = 0) {
        input.SetMouseButton(button, true);
        Frame();
    }
    void Release(int button = 0) {
        input.SetMouseButton(button, false);
        Frame();
    }
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
    std::string UnderName(Vec2 p) {
        Object* o = system.Raycast(p);
        return o ? o->Name() : "-";
    }

    engine::World world;
    engine::EventSystem& system = world.Service<engine::EventSystem>();
    engine::Input& input = world.Service<engine::Input>();
    Object& canvas = NewCanvas("Canvas");
    Object& panel = Widget("Panel", canvas, {100, 100}, {700, 700});
    std::vector<std::string> events;
};

using Strings = std::vector<std::string>;

TEST_F(EventSystemTest, HitsFollowDrawOrderAndSkipWhatIgnoresHits) {
    Object& cell = Widget("Cell", panel, {0, 0});
    Object& item = Widget("Item", panel, {0, 0});  // later sibling: drawn over the cell
    Object& label = world.CreateObject("Label", &item);
    label.AddComponent<engine::RectTransform>()->sizeDelta = {20, 20};
    label.AddComponent<engine::Text>();

    EXPECT_EQ(UnderName({150, 150}), "Label");  // the item's centre, under its label
    EXPECT_EQ(UnderName({120, 120}), "Item");
    EXPECT_EQ(UnderName({300, 300}), "Panel");
    EXPECT_EQ(UnderName({50, 50}), "-");
    EXPECT_EQ(system.RaycastAll({120, 120}), (std::vector<Object*>{&item, &cell, &panel}));

    item.GetComponent<engine::Image>()->raycastTarget = false;  // its child still takes hits
    EXPECT_EQ(UnderName({120, 120}), "Cell");
    EXPECT_EQ(UnderName({150, 150}), "Label");
    item.SetActive(false);
    EXPECT_EQ(UnderName({150, 150}), "Cell");
    cell.SetSiblingIndex(0);
    cell.GetComponent<engine::Image>()->SetEnabled(false);
    EXPECT_EQ(UnderName({150, 150}), "Panel");

    // A canvas with a higher sorting order lies above; a disabled one takes no hits at all.
    Object& overlay = NewCanvas("Overlay");
    Widget("Popup", overlay, {0, 0}, {200, 200});
    EXPECT_EQ(UnderName({150, 150}), "Popup");
    overlay.GetComponent<engine::Canvas>()->sortingOrder = -1;
    EXPECT_EQ(UnderName({150, 150}), "Panel");
    canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(UnderName({150, 150}), "Popup");
    overlay.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(UnderName({150, 150}), "-");
}

TEST_F(EventSystemTest, ClicksCountQuickPressesOnTheSameElement) {
    Object& button = Widget("Button", panel, {0, 0});
    button.AddComponent<PointerRecorder>();
    Object& other = Widget("Other", panel, {200, 0});
    other.AddComponent<PointerRecorder>();
    MoveTo({150, 150});
    Take();

    Press();
    Release();
    Press();
    Release();
    EXPECT_EQ(Take(), (Strings{"Button:Click1 Button", "Button:Click2 Button"}));

    Frame(0.4f);  // too long after the last press
    Press();
    Release();
    EXPECT_EQ(Take(), Strings{"Button:Click1 Button"});

    // A quick press on another element starts counting afresh; the right button is reported.
    MoveTo({350, 150});
    Take();
    Press(1);
    Release(1);
    EXPECT_EQ(Take(), Strings{"Other:Click1R Other"});

    // Moved away and released: a drag, so no click for anyone.
    Press();
    MoveTo({360, 600});
    Release();
    EXPECT_EQ(Take(), (Strings{"Other:Exit Panel", "Other:BeginDrag Panel", "Other:Drag Panel",
                               "Other:EndDrag Panel"}));
}

TEST_F(EventSystemTest, ClickCountAndDragStartAtTheirLimits) {
    Object& button = Widget("Button", panel, {0, 0});
    button.AddComponent<PointerRecorder>();
    MoveTo({150, 150});
    Take();

    Press();
    Release();
    Frame(0.15f);  // presses 0.25 s apart, in unscaled time even while the game is paused
    world.SetTimeScale(0.0f);
    Press();
    Release();
    Frame(0.21f);  // 0.31 s after the last press
    Press();
    Release();
    world.SetTimeScale(1.0f);
    EXPECT_EQ(Take(), (Strings{"Button:Click1 Button", "Button:Click2 Button", "Button:Click1 Button"}));

    Press();
    MoveTo({160, 150});  // exactly the threshold away: still a press
    EXPECT_EQ(Take(), Strings{});
    MoveTo({160.5f, 150});
    EXPECT_EQ(Take(), (Strings{"Button:BeginDrag Button", "Button:Drag Button"}));
    MoveTo({150, 150});
    Release();  // back over the pressed element, but a drag started: no click
    EXPECT_EQ(Take(), (Strings{"Button:Drag Button", "Button:EndDrag Button"}));
}

// Takes clicks only, so moving while pressed never turns into a drag.
class ClickCounter : public engine::Component, public engine::PointerClickHandler {
  public:
    void OnPointerClick(PointerEvent& /*event*/) override { ++clicks; }
    int clicks = 0;
};

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedElement) {
    auto* counter = Widget("Button", panel, {0, 0}).AddComponent<ClickCounter>();
    MoveTo({150, 150});
    Press();
    MoveTo({400, 400});
    Release();
    EXPECT_EQ(counter->clicks, 0);
    MoveTo({150, 150});
    Press();
    MoveTo({120, 190});  // wandering within the element is fine
    Release();
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(EventSystemTest, ClickGoesToTheNearestHandlerAboveTheHitElement) {
    Object& button = Widget("Button", panel, {0, 0});
    button.AddComponent<PointerRecorder>();
    Widget("Icon", button, {10, 10}, {50, 50});
    MoveTo({130, 130});
    Take();
    Press();
    Release();
    EXPECT_EQ(Take(), Strings{"Button:Click1 Icon"});
}

TEST_F(EventSystemTest, DragGoesToThePressedElementAndReportsWhatLiesBeneath) {
    Widget("Cell", panel, {200, 0});
    Object& item = Widget("Item", panel, {0, 0});
    item.AddComponent<PointerRecorder>()->ignoreHitsWhileDragged = true;
    MoveTo({150, 150});
    Take();

    Press();
    MoveTo({158, 150});  // within the threshold: no drag yet
    EXPECT_EQ(Take(), Strings{});
    MoveTo({170, 150});
    EXPECT_EQ(Take(), (Strings{"Item:BeginDrag Item", "Item:Drag Item"}));
    MoveTo({350, 150});  // the item now lets hits through to the cell beneath
    Frame();             // no motion, no drag event
    MoveTo({1500, 900});
    Release();
    EXPECT_EQ(Take(), (Strings{"Item:Exit Cell", "Item:Drag Cell", "Item:Drag -", "Item:EndDrag -"}));
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHoveredElementAndItsAncestors) {
    panel.AddComponent<PointerRecorder>();
    Widget("A", panel, {0, 0}).AddComponent<PointerRecorder>();
    Widget("B", panel, {200, 0}).AddComponent<PointerRecorder>();
    MoveTo({150, 150});
    EXPECT_EQ(Take(), (Strings{"A:Enter A", "Panel:Enter A"}));
    MoveTo({350, 150});
    EXPECT_EQ(Take(), (Strings{"A:Exit B", "B:Enter B"}));
    MoveTo({450, 450});
    EXPECT_EQ(Take(), (Strings{"B:Exit Panel"}));

    // A locked pointer is over nothing.
    input.SetCursorLock(engine::CursorLockMode::Locked);
    Frame();
    EXPECT_EQ(Take(), (Strings{"Panel:Exit -"}));
    EXPECT_FALSE(system.IsPointerOverUI());
}

TEST_F(EventSystemTest, ATouchTapClicksAndHoversOnlyWhileDown) {
    Widget("Button", panel, {0, 0}).AddComponent<PointerRecorder>();
    input.SetTouch(0, {150, 150});
    Frame();
    input.EndTouch(0);
    Frame();
    EXPECT_EQ(Take(), (Strings{"Button:Enter Button", "Button:Exit Button", "Button:Click1 Button"}));
}

// The default picker: where no UI element is under the pointer, the main camera's ray names the
// first collider it meets, so that objects lying in the world take pointer events.
TEST_F(EventSystemTest, WorldObjectsUnderTheMainCameraTakePointerEventsByDefault) {
    Object& eye = world.CreateObject("Eye");
    eye.SetTag("MainCamera");
    auto* camera = eye.AddComponent<engine::Camera>();
    camera->farClipPlane = 50.0f;
    Object& crate = world.CreateObject("Crate");
    crate.SetPosition({0.0f, 0.0f, 10.0f});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<PointerRecorder>();
    const Vec2 centre{960.0f, 540.0f};  // clear of the panel

    MoveTo(centre);
    EXPECT_EQ(Take(), Strings{"Crate:Enter Crate"});
    Press();
    Release();
    EXPECT_EQ(Take(), Strings{"Crate:Click1 Crate"});
    MoveTo({1800.0f, 1000.0f});
    EXPECT_EQ(Take(), Strings{"Crate:Exit -"});

    crate.SetPosition({0.0f, 0.0f, 60.0f});  // beyond the far clip plane
    MoveTo(centre);
    EXPECT_TRUE(Take().empty());
    crate.SetPosition({0.0f, 0.0f, 10.0f});
    eye.SetTag("Untagged");  // no main camera, no world picking
    MoveTo(centre + Vec2{1.0f, 0.0f});
    EXPECT_TRUE(Take().empty());

    eye.SetTag("MainCamera");
    MoveTo(centre);
    EXPECT_EQ(Take(), Strings{"Crate:Enter Crate"});
    system.SetWorldPicker({});  // turned off
    MoveTo(centre + Vec2{1.0f, 0.0f});
    EXPECT_EQ(Take(), Strings{"Crate:Exit -"});
}

}  // namespace
