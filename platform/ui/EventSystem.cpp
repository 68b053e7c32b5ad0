/*
 * Turns the input snapshot into pointer events. BeginFrame feeds the mouse and then the touches to
 * Process, which finds the object under the pointer, settles hover and then runs press, drag and
 * release for three buttons. The state kept per pointer links these steps across frames: a press
 * picks the objects that will get the later drag, release and click, and the release clears them.
 * Events are built from that state, so a step must update it before it builds its event.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Component.h"
#include "platform/core/FaultBoundary.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/BeginDragHandler.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/EndDragHandler.h"
#include "platform/ui/PointerClickHandler.h"
#include "platform/ui/PointerDownHandler.h"
#include "platform/ui/PointerEnterHandler.h"
#include "platform/ui/PointerExitHandler.h"
#include "platform/ui/PointerUpHandler.h"

#include <algorithm>
#include <string_view>

namespace engine {

namespace {

// Whether the object has a live component that takes any of these events.
template <class... Handlers>
bool HasHandler(const Object& object) {
    for (const auto& c : object.Components()) {
        // One live component with any one of the listed interfaces is enough; disabled ones and
        // those awaiting destruction do not count, so the search goes on to the parent.
        if (c->IsActiveAndEnabled() && !c->IsPendingDestroy() &&
            ((Object::As<Handlers>(*c) != nullptr) || ...)) {
            return true;
        }
    }
    return false;
}

// The hit object or its nearest ancestor with a live handler of any of these kinds.
template <class... Handlers>
Object* HandlerOf(Object* hit) {
    // Starts at the hit object itself, so its own handler wins over a parent's. A null hit gives
    // null.
    for (Object* o = hit; o != nullptr; o = o->Parent()) {
        if (HasHandler<Handlers...>(*o)) {
            return o;
        }
    }
    return nullptr;
}

// Calls `hook` on every live handler of that kind on the target. Handlers are gathered first and
// checked again before each call, since one handler may destroy or disable the others.
template <class Handler>
void Deliver(const Ref<Object>& target, PointerEvent& event, void (Handler::*hook)(PointerEvent&),
             std::string_view name) {
    Object* object = target.Get();
    if (object == nullptr || !object->ActiveInHierarchy()) {
        return;
    }
    std::vector<Ref<Component>> receivers;
    // Disabled components are gathered too, since liveness is decided just before the call: one
    // that an earlier handler enables still gets the event.
    for (const auto& c : object->Components()) {
        if (Object::As<Handler>(*c) != nullptr) {
            receivers.emplace_back(c.get());
        }
    }
    for (const Ref<Component>& r : receivers) {
        Component* c = r.Get();
        if (c != nullptr && c->IsActiveAndEnabled() && !c->IsPendingDestroy()) {
            // The cast cannot give null here, as only components that passed it were gathered. All
            // receivers share one event, so what one handler writes to it the next one sees.
            FaultBoundary::Call(c, name, [&] { (Object::As<Handler>(*c)->*hook)(event); });
        }
    }
}

bool Contains(const std::vector<Ref<Object>>& list, const Object* o) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<Object>& r) { return r.Get() == o; });
}

}  // namespace

Object* EventSystem::PickWithMainCamera(World& world, Vec2 screenPoint) {
    const Camera* camera = Camera::Main(world);
    if (camera == nullptr) {
        return nullptr;
    }
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    // The ray is as long as the depth between the clip planes: near 0.5 and far 100 give 99.5
    // units.
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    const auto hit = Physics::Raycast(world, ray, reach);
    return hit && hit->collider != nullptr ? &hit->collider->GetObject() : nullptr;
}

EventSystem::EventSystem(World& world)
    : world_(world),
      input_(world.Service<Input>()),
      worldPicker_([&world](Vec2 screenPoint) { return PickWithMainCamera(world, screenPoint); }) {}

std::vector<Object*> EventSystem::RaycastAll(Vec2 screenPoint) const {
    if (!hitGrid_.RefreshWhenSettled(world_)) {
        return HitGrid::RaycastAllByWalk(world_, screenPoint);
    }
    std::vector<Object*> hits;
    hitGrid_.RaycastAll(screenPoint, hits);
    return hits;
}

Object* EventSystem::Raycast(Vec2 screenPoint) const {
    if (!hitGrid_.RefreshWhenSettled(world_)) {
        // The walk returns the topmost element first, so the front one is the answer.
        const std::vector<Object*> hits = HitGrid::RaycastAllByWalk(world_, screenPoint);
        return hits.empty() ? nullptr : hits.front();
    }
    return hitGrid_.Raycast(screenPoint);
}

std::vector<Object*> EventSystem::RaycastAllByWalk(Vec2 screenPoint) const {
    return HitGrid::RaycastAllByWalk(world_, screenPoint);
}

// A world object found by the picker also fills hit, so hitIsUi is what tells the two apart.
bool EventSystem::IsPointerOverUI() const { return mouse_.hitIsUi && mouse_.hit != nullptr; }

void EventSystem::BeginFrame(World& /*world*/) {
    std::array<ButtonInput, 3> mouseButtons;
    // The index b serves as the Input button number, the slot in the state array and, in
    // MakeEvent, the PointerButton value.
    for (int b = 0; b < 3; ++b) {
        mouseButtons[static_cast<std::size_t>(b)] = {input_.GetMouseButtonDown(b),
                                                     input_.GetMouseButtonUp(b)};
    }
    // A locked cursor only empties what is under the mouse. Buttons are still processed, so a
    // press begun before the lock still gets its release, though no click.
    Process(mouse_, input_.MousePosition(), input_.CursorLock() != CursorLockMode::Locked, true,
            mouseButtons);

    for (const Touch& touch : input_.Touches()) {
        PointerState& pointer = touches_[touch.fingerId];
        pointer.id = touch.fingerId;
        const bool ended = touch.phase == TouchPhase::Ended;
        // A finger acts as button 0 alone: touching down presses it, lifting releases it.
        const std::array<ButtonInput, 3> buttons{ButtonInput{touch.phase == TouchPhase::Began, ended},
                                                 ButtonInput{}, ButtonInput{}};
        // A finger hovers only while it touches.
        Process(pointer, touch.position, true, !ended, buttons);
    }
    // Has to follow the loop above, so that an ended touch has had its release and hover exits
    // before its state goes. A later touch with the same id then starts afresh.
    std::erase_if(touches_, [&](const auto& entry) {
        const auto& list = input_.Touches();
        return std::none_of(list.begin(), list.end(), [&](const Touch& t) {
            return t.fingerId == entry.first && t.phase != TouchPhase::Ended;
        });
    });
}

void EventSystem::Process(PointerState& pointer, Vec2 position, bool overScreen, bool hovers,
                          const std::array<ButtonInput, 3>& buttons) {
    // The first sighting has no earlier position, so its delta is zero rather than a jump from the
    // origin.
    pointer.delta = pointer.seen ? position - pointer.position : Vec2(0.0f);
    pointer.position = position;
    pointer.seen = true;

    Object* over = overScreen ? Raycast(position) : nullptr;
    pointer.hitIsUi = over != nullptr;
    if (over == nullptr && overScreen && worldPicker_) {
        over = worldPicker_(position);
    }
    // Set even when the pointer no longer hovers, because Release compares it with the click
    // target when a finger lifts.
    pointer.hit = over;
    UpdateHover(pointer, hovers ? over : nullptr);

    for (int b = 0; b < 3; ++b) {
        const ButtonInput& in = buttons[static_cast<std::size_t>(b)];
        ButtonState& state = pointer.buttons[static_cast<std::size_t>(b)];
        // Down, drag, up in this order lets a press and release within one frame both be
        // delivered. No drag can start in the frame of the press, as the distance is still zero.
        if (in.down && !state.pressed) {
            Press(pointer, b);
        }
        if (state.pressed) {
            DragStep(pointer, b);
        }
        if (in.up && state.pressed) {
            Release(pointer, b);
        }
    }
}

// Hover covers the object and all its ancestors. Moving from one child of a panel to its sibling
// exits the first and enters the second, while the panel, present in both lists, gets nothing.
void EventSystem::UpdateHover(PointerState& pointer, Object* over) {
    std::vector<Ref<Object>> now;
    for (Object* o = over; o != nullptr; o = o->Parent()) {
        now.emplace_back(o);
    }
    const std::vector<Ref<Object>> before = std::move(pointer.hovered);
    // Replaced before the event is made, so exit events already carry the new hover list. Exits go
    // out before enters.
    pointer.hovered = now;
    PointerEvent event = MakeEvent(pointer, 0);
    for (const Ref<Object>& left : before) {
        if (left != nullptr && !Contains(now, left.Get())) {
            Deliver(left, event, &PointerExitHandler::OnPointerExit, "OnPointerExit");
        }
    }
    for (const Ref<Object>& entered : now) {
        if (entered != nullptr && !Contains(before, entered.Get())) {
            Deliver(entered, event, &PointerEnterHandler::OnPointerEnter, "OnPointerEnter");
        }
    }
}

void EventSystem::Press(PointerState& pointer, int button) {
    ButtonState& state = pointer.buttons[static_cast<std::size_t>(button)];
    Object* hit = pointer.hit.Get();
    state.pressed = true;
    state.dragging = false;
    state.pressPosition = pointer.position;
    // The three targets are looked up separately and may be different ancestors of the hit object.
    state.downTarget = HandlerOf<PointerDownHandler>(hit);
    state.clickTarget = HandlerOf<PointerClickHandler>(hit);
    state.dragTarget = HandlerOf<DragHandler, BeginDragHandler, EndDragHandler>(hit);

    Ref<Object> pressed = state.clickTarget != nullptr ? state.clickTarget : state.downTarget;
    const double now = world_.GetTime().unscaledTime;
    // Presses on one element at 1.0, 1.2 and 1.4 seconds count 1, 2, 3; another at 2.0 starts
    // again at 1. A press on nothing always counts 1.
    if (pressed != nullptr && pressed == state.lastPress && now - state.clickTime < kClickInterval) {
        ++state.clickCount;
    } else {
        state.clickCount = 1;
    }
    state.clickTime = now;
    state.lastPress = pressed;

    PointerEvent event = MakeEvent(pointer, button);
    Deliver(state.downTarget, event, &PointerDownHandler::OnPointerDown, "OnPointerDown");
}

void EventSystem::DragStep(PointerState& pointer, int button) {
    ButtonState& state = pointer.buttons[static_cast<std::size_t>(button)];
    if (state.dragTarget == nullptr) {
        return;
    }
    bool started = false;
    if (!state.dragging) {
        // Exactly the threshold is not enough: from (100, 100), moving to (106, 108) is 10 units
        // and waits, while (108, 108) is about 11.3 and starts the drag.
        if (Distance(pointer.position, state.pressPosition) <= kDragThreshold) {
            return;
        }
        state.dragging = true;
        started = true;
        PointerEvent event = MakeEvent(pointer, button);
        Deliver(state.dragTarget, event, &BeginDragHandler::OnBeginDrag, "OnBeginDrag");
    }
    // The first OnDrag follows OnBeginDrag in the same frame; after that a resting pointer sends
    // none.
    if (started || pointer.delta != Vec2(0.0f)) {
        PointerEvent event = MakeEvent(pointer, button);
        Deliver(state.dragTarget, event, &DragHandler::OnDrag, "OnDrag");
    }
}

void EventSystem::Release(PointerState& pointer, int button) {
    ButtonState& state = pointer.buttons[static_cast<std::size_t>(button)];
    // Made before the state is cleared, so the handlers still see the press targets and whether a
    // drag was under way.
    PointerEvent event = MakeEvent(pointer, button);
    state.pressed = false;
    Deliver(state.downTarget, event, &PointerUpHandler::OnPointerUp, "OnPointerUp");
    if (state.dragging) {
        state.dragging = false;
        Deliver(state.dragTarget, event, &EndDragHandler::OnEndDrag, "OnEndDrag");
    } else if (state.clickTarget != nullptr &&
               HandlerOf<PointerClickHandler>(pointer.hit.Get()) == state.clickTarget.Get()) {
        Deliver(state.clickTarget, event, &PointerClickHandler::OnPointerClick, "OnPointerClick");
    }
    // lastPress, clickTime and clickCount stay, as the next press needs them to count repeats.
    state.downTarget = nullptr;
    state.clickTarget = nullptr;
    state.dragTarget = nullptr;
}

PointerEvent EventSystem::MakeEvent(const PointerState& pointer, int button) const {
    const ButtonState& state = pointer.buttons[static_cast<std::size_t>(button)];
    PointerEvent event;
    event.pointerId = pointer.id;
    event.button = static_cast<PointerButton>(button);
    event.position = pointer.position;
    event.delta = pointer.delta;
    event.pressPosition = state.pressPosition;
    event.clickCount = state.clickCount;
    event.clickTime = state.clickTime;
    event.dragging = state.dragging;
    event.objectUnderPointer = pointer.hit;
    event.hovered = pointer.hovered;
    // The same preference as in Press: the click target, or else the object that took the press.
    event.pointerPress = state.clickTarget != nullptr ? state.clickTarget : state.downTarget;
    event.pointerDrag = state.dragTarget;
    return event;
}

}  // namespace engine
