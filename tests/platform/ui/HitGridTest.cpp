// The event system answers pointer hits from a grid of the hit targets that it gathers again only
// when the layout changes. Whatever changes between two queries, its answer must be the walk's.

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScreen.h"
#include "tests/platform/ui/UiPieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Object;
using engine::Vec2;

using Hits = std::vector<std::vector<Object*>>;

// A 1920 × 1080 screen with two canvases, a disabled one, a canvas under a plain object, and UI
// bits outside any canvas. Widgets are placed by their lower-left corner in their parent's units.
struct HitScene {
    // The member initialisers below have already built the objects when this body runs, so it only
    // adjusts them and adds the pieces that need a finished parent.
    HitScene() {
        back.GetComponent<engine::Canvas>()->sortingOrder = 0;
        front.GetComponent<engine::Canvas>()->sortingOrder = 1;
        off.GetComponent<engine::Canvas>()->SetEnabled(false);
        // This chip lies under a disabled canvas, so it gives no hits until a change enables that
        // canvas.
        Widget("OffChip", off, {600, 600});
        hidden.SetActive(false);
        // Inner was made as a plain object under the panel; with this component it becomes a
        // canvas nested inside Back, with its own enabled state and scale factor.
        inner.AddComponent<engine::Canvas>();
        Widget("InnerChip", inner, {400, 400}, {50, 50});
        // A world-space canvas is placed by its object's position, not by the screen, so moving
        // Floater or something above it has to move FloatChip's hits as well.
        floater.AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
        floater.SetLocalPosition({500, 150, 0});
        Widget("Wrapped", wrapped, {800, 100});
        // Anchors and pivot at (1, 1) with no offset pin the widget to the canvas's top-right
        // corner. On the 1920 × 1080 screen it covers x 1820 to 1920 and y 980 to 1080, so its
        // place depends on the screen size.
        corner.GetComponent<engine::RectTransform>()->anchorMin = Vec2(1, 1);
        corner.GetComponent<engine::RectTransform>()->anchorMax = Vec2(1, 1);
        corner.GetComponent<engine::RectTransform>()->pivot = Vec2(1, 1);
        corner.GetComponent<engine::RectTransform>()->anchoredPosition = Vec2(0, 0);
        // A text takes hits as an image does. The 20 × 20 label sits at the centre of CellB,
        // screen point (200, 200), which is one of the probes.
        Object& text = world.CreateObject("Label", &cellB);
        text.AddComponent<engine::RectTransform>()->sizeDelta = {20, 20};
        text.AddComponent<engine::Text>();
    }

    Object& Widget(const std::string& name, Object& parent, Vec2 lowerLeft, Vec2 size = {100, 100}) {
        return uitest::Widget(world, name, parent, lowerLeft, size);
    }
    Object& NewCanvas(const std::string& name, Object* parent = nullptr) {
        Object& o = world.CreateObject(name, parent);
        o.AddComponent<engine::Canvas>();
        return o;
    }
    // The object must already have a rectangle, since the pointer is dereferenced unchecked;
    // Holder, for one, is created without any.
    engine::RectTransform& Rect(Object& o) { return *o.GetComponent<engine::RectTransform>(); }
    engine::Image& Picture(Object& o) { return *o.GetComponent<engine::Image>(); }

    // Every 50 screen units over the screen and a little beyond, every 25 where the widgets crowd,
    // and points that lie nowhere.
    static std::vector<Vec2> Probes() {
        std::vector<Vec2> probes;
        // Steps of 50 land on widget edges, for example x = 100 and 200 for CellA, where it
        // matters whether a border counts as inside.
        for (float x = -50; x <= 1970; x += 50) {
            for (float y = -50; y <= 1130; y += 50) {
                probes.push_back({x, y});
            }
        }
        // Starting at 75 puts these points halfway between the lines of the first lattice, so they
        // fall inside the widgets: (325, 125) is the middle of the 50 × 50 spot meant for Chip.
        for (float x = 75; x <= 725; x += 50) {
            for (float y = 75; y <= 725; y += 50) {
                probes.push_back({x, y});
            }
        }
        // No sensible grid bucket can be worked out from a huge coordinate or from NaN, yet the
        // grid still has to answer as the walk does.
        probes.push_back({1e30f, -1e30f});
        probes.push_back({std::numeric_limits<float>::quiet_NaN(), 100});
        return probes;
    }
    // The grid's answers; Raycast must agree with the first of each.
    Hits ByGrid() const {
        Hits hits;
        // Disagreements are counted and checked once after the loop, so a broken Raycast gives one
        // failure for a call and not one for each probe.
        int disagreements = 0;
        for (Vec2 p : probes) {
            hits.push_back(system.RaycastAll(p));
            // RaycastAll lists the topmost element first, so the front entry is what Raycast
            // should return, and an empty list stands for null.
            const Object* top = hits.back().empty() ? nullptr : hits.back().front();
            disagreements += system.Raycast(p) != top ? 1 : 0;
        }
        EXPECT_EQ(disagreements, 0);
        return hits;
    }
    // The reference answer. It goes through the probes in the same order as ByGrid, so two results
    // can be compared entry by entry.
    Hits ByWalk() const {
        Hits hits;
        for (Vec2 p : probes) {
            hits.push_back(system.RaycastAllByWalk(p));
        }
        return hits;
    }

    // Members are initialised in the order they are declared, and the ones below use the world and
    // the parents named before them. Moving a child above its parent would use an unset reference.
    engine::World world;
    engine::EventSystem& system = world.Service<engine::EventSystem>();
    std::vector<Vec2> probes = Probes();
    Object& back = NewCanvas("Back");
    Object& panel = Widget("Panel", back, {100, 100}, {600, 600});
    Object& cellA = Widget("CellA", panel, {0, 0});
    // CellB covers 150 to 250 on both axes and CellA 100 to 200, so they overlap from 150 to 200.
    // The probe (175, 175) therefore shows which of the two is drawn on top, which the sibling
    // order changes rely on.
    Object& cellB = Widget("CellB", panel, {50, 50});
    // Holder has no rectangle at first, so the table can test both a plain object between two
    // widgets and the moment it gains a rectangle.
    Object& holder = world.CreateObject("Holder", &panel);
    Object& chip = Widget("Chip", holder, {200, 0}, {50, 50});
    Object& hidden = Widget("Hidden", panel, {300, 0});
    Object& inner = world.CreateObject("Inner", &panel);
    Object& floater = world.CreateObject("Floater", &panel);
    Object& floatChip = Widget("FloatChip", floater, {0, 0}, {40, 40});
    Object& corner = Widget("Corner", back, {0, 0});
    Object& front = NewCanvas("Front");
    Object& popup = Widget("Popup", front, {300, 300}, {200, 200});
    Object& off = NewCanvas("Off");
    Object& wrapper = world.CreateObject("Wrapper");
    Object& wrapped = NewCanvas("WrappedCanvas", &wrapper);
    // No canvas stands above this object, so Loose takes no hits until it is moved under one or
    // Outside becomes one.
    Object& outside = world.CreateObject("Outside");
    Object& loose = Widget("Loose", outside, {1000, 500});
};

// One way to alter the scene between two queries. The name goes into the failure trace.
struct Change {
    const char* name;
    std::function<void(HitScene&)> apply;
    // What the scene needs before the first query, if anything.
    std::function<void(HitScene&)> prepare = nullptr;
};

// Each entry is applied to a scene of its own, so the entries don't build on one another and their
// order doesn't matter. A new way of changing the layout belongs here, and it must move at least
// one probe's hits.
const Change kChanges[] = {
    {"move", [](HitScene& s) { s.Rect(s.cellA).anchoredPosition = Vec2(400, 400); }},
    {"move by a compound write", [](HitScene& s) { s.Rect(s.cellA).anchoredPosition += Vec2(0, 250); }},
    {"resize", [](HitScene& s) { s.Rect(s.cellA).sizeDelta = Vec2(300, 40); }},
    {"resize to fit",
     [](HitScene& s) {
         // SetSize works out the size delta from the wanted size, so this reaches the layout
         // through a method and not through a plain field write.
         s.Rect(s.cellA).SetSize({250, 250});
     }},
    {"anchors", [](HitScene& s) { s.Rect(s.chip).anchorMin = s.Rect(s.chip).anchorMax = Vec2(1, 1); }},
    {"pivot", [](HitScene& s) { s.Rect(s.cellA).pivot = Vec2(1, 1); }},
    {"scale",
     [](HitScene& s) {
         // The scale belongs to the object and not to the rectangle's own layout fields, so the
         // grid has to notice changes there too.
         s.cellA.SetLocalScale({2, 3, 1});
     }},
    {"screen placement",
     [](HitScene& s) {
         s.Rect(s.popup).SetScreenPosition({1200, 800});
     }},
    {"reparent between canvases", [](HitScene& s) { s.Rect(s.cellA).SetParent(&s.popup, false); }},
    {"reparent a plain holder", [](HitScene& s) { s.holder.SetParent(&s.popup, false); }},
    {"reparent in from outside any canvas", [](HitScene& s) { s.loose.SetParent(&s.panel, false); }},
    {"reparent into an object made after the query",
     [](HitScene& s) { s.loose.SetParent(&s.world.CreateObject("Fresh", &s.panel), false); }},
    {"reparent out to the scene root", [](HitScene& s) { s.cellB.SetParent(nullptr); }},
    {"sibling order", [](HitScene& s) { s.cellB.SetSiblingIndex(0); }},
    {"sibling order, last", [](HitScene& s) { s.cellA.SetAsLastSibling(); }},
    {"deactivate", [](HitScene& s) { s.cellB.SetActive(false); }},
    {"deactivate an ancestor", [](HitScene& s) { s.holder.SetActive(false); }},
    {"activate", [](HitScene& s) { s.hidden.SetActive(true); }},
    {"deactivate a canvas", [](HitScene& s) { s.front.SetActive(false); }},
    {"disable a canvas", [](HitScene& s) { s.front.GetComponent<engine::Canvas>()->SetEnabled(false); }},
    {"enable a canvas", [](HitScene& s) { s.off.GetComponent<engine::Canvas>()->SetEnabled(true); }},
    {"disable a nested canvas",
     [](HitScene& s) { s.inner.GetComponent<engine::Canvas>()->SetEnabled(false); }},
    {"sorting order", [](HitScene& s) { s.back.GetComponent<engine::Canvas>()->sortingOrder = 2; }},
    {"scale factor", [](HitScene& s) { s.back.GetComponent<engine::Canvas>()->scaleFactor = 0.5f; }},
    {"nested canvas scale factor",
     [](HitScene& s) { s.inner.GetComponent<engine::Canvas>()->scaleFactor = 2; }},
    {"render mode",
     [](HitScene& s) {
         s.front.GetComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
     }},
    {"raycast target off", [](HitScene& s) { s.Picture(s.cellB).raycastTarget = false; }},
    {"raycast target on", [](HitScene& s) { s.Picture(s.cellB).raycastTarget = true; },
     [](HitScene& s) { s.Picture(s.cellB).raycastTarget = false; }},
    {"disable a graphic", [](HitScene& s) { s.Picture(s.popup).SetEnabled(false); }},
    {"add a graphic",
     [](HitScene& s) {
         // The new object comes last under the panel, so it is drawn over the panel's earlier
         // children, and it becomes a hit target only once it has the image.
         Object& bare = s.world.CreateObject("Bare", &s.panel);
         bare.AddComponent<engine::RectTransform>()->sizeDelta = {500, 500};
         bare.AddComponent<engine::Image>();
     }},
    {"add a rectangle",
     [](HitScene& s) {
         s.holder.AddComponent<engine::RectTransform>()->sizeDelta = {10, 10};
     }},
    {"destroy a graphic", [](HitScene& s) { s.world.Destroy(s.Picture(s.cellB)); }},
    {"destroy a graphic at once", [](HitScene& s) { s.world.DestroyImmediate(s.Picture(s.cellB)); }},
    {"destroy a rectangle at once",
     [](HitScene& s) { s.world.DestroyImmediate(*s.holder.GetComponent<engine::RectTransform>()); },
     [](HitScene& s) {
         // Runs before the first query, so the grid has already been gathered with this rectangle
         // in place when the change destroys it.
         s.holder.AddComponent<engine::RectTransform>()->sizeDelta = {10, 10};
     }},
    {"destroy an object", [](HitScene& s) { s.world.Destroy(s.cellB); }},
    {"destroy an object at once", [](HitScene& s) { s.world.DestroyImmediate(s.holder); }},
    {"destroy a canvas", [](HitScene& s) { s.world.Destroy(s.front); }},
    {"destroy a canvas component",
     [](HitScene& s) { s.world.Destroy(*s.front.GetComponent<engine::Canvas>()); }},
    {"copy a widget", [](HitScene& s) { s.world.Instantiate(s.popup, &s.back); }},
    {"make a canvas", [](HitScene& s) { s.outside.AddComponent<engine::Canvas>(); }},
    {"a canvas gains a rectangle above it",
     [](HitScene& s) { s.wrapper.AddComponent<engine::RectTransform>(); }},
    {"a canvas goes under a disabled one", [](HitScene& s) { s.wrapped.SetParent(&s.off, false); }},
    {"move what places a world-space canvas",
     [](HitScene& s) {
         s.floater.SetLocalPosition({900, 700, 0});
     }},
    {"move above a world-space canvas",
     [](HitScene& s) {
         // Floater itself is not touched here; it moves because the panel above it does.
         s.panel.SetPosition({-200, 0, 0});
     }},
    {"screen size",
     [](HitScene& s) {
         // The size is a field of a service and not of an object in the scene. Corner shows the
         // effect: its right edge goes from 1920 to 1280 and its top from 1080 to 720.
         s.world.Service<engine::UiScreen>().size = {1280, 720};
     }},
};

TEST(HitGridTest, EveryLayoutChangeBetweenQueriesGivesTheWalksAnswer) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        HitScene s;
        if (change.prepare) {
            change.prepare(s);
        }
        const Hits before = s.ByWalk();
        // This query also makes the grid gather its targets, so the change below meets a filled
        // grid that could go stale. If the answers differ already, the later comparisons mean
        // nothing, hence the assertion that stops the test.
        ASSERT_EQ(s.ByGrid(), before);

        change.apply(s);
        const Hits now = s.ByWalk();
        EXPECT_EQ(s.ByGrid(), now);
        s.world.Step(0.02f);  // deferred destruction lands at the end of the frame
        const Hits later = s.ByWalk();
        EXPECT_EQ(s.ByGrid(), later);
        // Guards against an entry that proves nothing because no probe notices it. Either query
        // may show the difference, as a deferred destruction may appear only after the step. The
        // earlier results can hold pointers to destroyed objects, so they are compared but not
        // dereferenced.
        EXPECT_TRUE(now != before || later != before) << "the change should move some hit";
    }
}

}  // namespace

// Enough elements for a fine grid: a backdrop under everything, a 30 × 30 board of cells with icons,
// a large overlay on top, an element of endless size and one placed at NaN. Probes run every 5
// units, so they land on the shared edges of neighbouring cells and on bucket edges alike.
TEST(HitGridTest, ADenseBoardWithLargeAndEndlessElementsAnswersAsTheWalk) {
    HitScene s;
    Object& board = s.NewCanvas("Board");
    // Above Front's 1 and Back's 0, so the board's elements come before those of the scene's other
    // canvases.
    board.GetComponent<engine::Canvas>()->sortingOrder = 3;
    s.Widget("Backdrop", board, {0, 0}, {1920, 1080});
    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < 30; ++y) {
            // Neighbours share an edge: the first cell ends at 120, where the second begins. The
            // last one starts at 100 + 20 × 29 = 680 and ends at 700.
            Object& cell = s.Widget("Cell", board, {100.0f + 20.0f * x, 100.0f + 20.0f * y}, {20, 20});
            s.Widget("Icon", cell, {5, 5}, {10, 10});
        }
    }
    s.Widget("Overlay", board, {300, 300}, {400, 400});
    s.Widget("Endless", board, {250, 250}, {std::numeric_limits<float>::infinity(), 50});
    s.Widget("Lost", board, {std::numeric_limits<float>::quiet_NaN(), 0});
    // With no size, this is hit only if a rectangle's border counts as inside. It comes last, so
    // at exactly (330, 330) it lies above the overlay.
    s.Widget("Flat", board, {330, 330}, {0, 0});

    std::vector<Vec2> probes;
    // 67 steps on each axis give 4489 points, which cover part of the board and the overlay's
    // lower-left corner at (300, 300).
    for (float x = 90; x <= 420; x += 5) {
        for (float y = 90; y <= 420; y += 5) {
            probes.push_back({x, y});
        }
    }
    // Points just outside the screen, on its far corner, level with the endless element and far
    // beyond the grid's reach.
    probes.insert(probes.end(), {{-1, -1}, {1920, 1080}, {900, 275}, {5000, 300}, {300, -5000}});
    for (Vec2 p : probes) {
        const std::vector<Object*> walk = s.system.RaycastAllByWalk(p);
        ASSERT_EQ(s.system.RaycastAll(p), walk) << "at " << p.x << ", " << p.y;
        EXPECT_EQ(s.system.Raycast(p), walk.empty() ? nullptr : walk.front());
    }
    EXPECT_EQ(s.system.Raycast({330, 330})->Name(), "Flat");
    // An endless size puts the corners at NaN (0 × infinity): such an element takes no hits.
    EXPECT_EQ(s.system.Raycast({900, 275})->Name(), "Backdrop");
}
