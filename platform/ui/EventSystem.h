#pragma once
// Routes the pointer (mouse and touches) to UI elements. Each frame, after the input snapshot, it
// finds the topmost element under each pointer that accepts hits and delivers pointer enter and
// exit, press and release, click, drag start, drag and drag end to the components that implement
// the handler interfaces, on the hit element or its nearest ancestor that has one.
//
// Draw order, and so hit order: canvases by sorting order (the later made on top among equals),
// within a canvas the hierarchy depth first, later siblings on top. A disabled canvas and
// everything under it takes no hits, nor does an inactive object or a graphic that ignores hits.
//
// Pointer rules: a click goes to the element that took the press when the release happens over
// it again and no drag started in between; a press on the same element within kClickInterval
// seconds (unscaled) of the previous one counts one click more; a drag starts once the pointer is
// more than kDragThreshold screen units from where it was pressed, and drag start, drag and drag
// end go to the element that took the press, while every event reports what is under the pointer
// at that moment. While the system pointer is locked the mouse is over nothing.
//
// Where no UI element is under the pointer, the world picker names the scene object there, so that
// objects in the world take pointer events too (the tooltip of an item lying on the ground). By
// default that is the first collider the main camera's ray through the pointer meets within the
// camera's clip range, on the layers a ray sees by default. Every handler call goes through the
// fault boundary.

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/ui/HitGrid.h"
#include "platform/ui/PointerEvent.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace engine {

class Input;
class Object;
class World;

class EventSystem : public EngineService {
  public:
    static constexpr double kClickInterval = 0.3;
    static constexpr float kDragThreshold = 10.0f;

    // Makes the Input service too, so that it exists before this one runs.
    explicit EventSystem(World& world);

    // Right after the input snapshot.
    int Order() const override { return -900; }
    void BeginFrame(World& world) override;

    // The elements under a screen point that accept hits, topmost first. Answered from a grid of
    // the elements by where they lie, gathered again once the layout has changed and settled;
    // while it changes from one query to the next, by walking every canvas.
    std::vector<Object*> RaycastAll(Vec2 screenPoint) const;
    // The topmost such element; none over empty space.
    Object* Raycast(Vec2 screenPoint) const;
    // The same answer as RaycastAll by walking every canvas, for checking the grid against.
    std::vector<Object*> RaycastAllByWalk(Vec2 screenPoint) const;
    // Whether the mouse was over a UI element at this frame's start.
    bool IsPointerOverUI() const;

    // Asked for the scene object under a screen point when no UI element is there; an empty
    // picker turns world pointer events off. PickWithMainCamera by default.
    void SetWorldPicker(std::function<Object*(Vec2)> picker) { worldPicker_ = std::move(picker); }
    // The object of the first collider that the main camera's ray through the point meets, up to
    // its far clip plane; none without a main camera.
    static Object* PickWithMainCamera(World& world, Vec2 screenPoint);

  private:
    struct ButtonState {
        bool pressed = false;
        bool dragging = false;
        Vec2 pressPosition{0.0f};
        Ref<Object> downTarget;
        Ref<Object> clickTarget;
        Ref<Object> dragTarget;
        // The element of the previous press, for counting quick presses in a row.
        Ref<Object> lastPress;
        double clickTime = -1.0e9;
        int clickCount = 0;
    };
    struct PointerState {
        int id = -1;
        bool seen = false;
        Vec2 position{0.0f};
        Vec2 delta{0.0f};
        Ref<Object> hit;
        bool hitIsUi = false;
        std::vector<Ref<Object>> hovered;
        std::array<ButtonState, 3> buttons;
    };
    struct ButtonInput {
        bool down = false;
        bool up = false;
    };

    void Process(PointerState& pointer, Vec2 position, bool overScreen, bool hovers,
                 const std::array<ButtonInput, 3>& buttons);
    void UpdateHover(PointerState& pointer, Object* over);
    void Press(PointerState& pointer, int button);
    void DragStep(PointerState& pointer, int button);
    void Release(PointerState& pointer, int button);
    PointerEvent MakeEvent(const PointerState& pointer, int button) const;

    World& world_;
    Input& input_;
    std::function<Object*(Vec2)> worldPicker_;
    // Refreshed by the queries, which are const to their callers.
    mutable HitGrid hitGrid_;
    PointerState mouse_;
    std::map<int, PointerState> touches_;
};

}  // namespace engine
