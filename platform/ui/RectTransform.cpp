/*
 * Works out where a UI rectangle lies on screen by climbing the ancestors on each query and
 * composing frames back down; nothing is cached, so a changed field shows in the next query.
 * GetFrame decides the route: a root canvas takes CanvasFrame, any other object takes ParentFrame,
 * which recurses through the nearest ancestor rectangle, and ChildFrame then applies anchors,
 * offset, scale and pivot. Readers derive their answer from that frame, while the setters solve
 * the same equations backwards for sizeDelta, anchoredPosition or the local scale.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiScreen.h"

#include <algorithm>

namespace engine {

namespace {

// A zero scale has no inverse; such an axis keeps the value it had.
float DivideOr(float value, float by, float fallback) { return by != 0.0f ? value / by : fallback; }

// Origin at the screen's centre and pivot 0.5 belong together: they put the lower-left corner at
// (0, 0).
RectTransform::Frame ScreenFrame(const World& world) {
    const Vec2 screen = UiScreen::SizeOf(world);
    return RectTransform::Frame{screen * 0.5f, Vec2(1.0f), screen, Vec2(0.5f)};
}

}  // namespace

RectTransform::Rect RectTransform::Frame::ScreenRect() const {
    // A negative scale swaps the two corners, so they are sorted to keep the size from going
    // negative. With origin 100, scale -1, size 40 and pivot 0.25, a is 110 and b is 70, giving
    // min 70 and size 40.
    const Vec2 a = ToScreen(-pivot * size);
    const Vec2 b = ToScreen((Vec2(1.0f) - pivot) * size);
    const Vec2 lo = glm::min(a, b);
    return Rect{lo, glm::max(a, b) - lo};
}

Vec2 RectTransform::Size() const { return GetFrame().size; }

void RectTransform::SetSize(Vec2 size) {
    const Frame parent = ParentFrame();
    // Inverse of the size sum in ChildFrame: with anchors 0 to 1 in a parent 800 wide, a width of
    // 700 stores -100.
    sizeDelta = size - parent.size * (anchorMax - anchorMin);
}

RectTransform::Rect RectTransform::LocalRect() const {
    const Frame frame = GetFrame();
    return Rect{-frame.pivot * frame.size, frame.size};
}

Vec3 RectTransform::LocalScale() const { return GetObject().LocalScale(); }

void RectTransform::SetLocalScale(Vec3 scale) { GetObject().SetLocalScale(scale); }

Vec2 RectTransform::ScreenPosition() const { return GetFrame().origin; }

void RectTransform::SetScreenPosition(Vec2 screenPosition) {
    if (OwnRootCanvas() != nullptr) {
        return;  // a root canvas is placed by the screen
    }
    const Frame parent = ParentFrame();
    const Vec2 offset = screenPosition - parent.origin;
    // Where the pivot is now, from the parent's pivot in the parent's units. It is the fallback
    // for an axis whose parent scale is zero, which leaves anchoredPosition unchanged there.
    const Vec2 current = AnchorReference(parent) + anchoredPosition;
    const Vec2 local{DivideOr(offset.x, parent.scale.x, current.x),
                     DivideOr(offset.y, parent.scale.y, current.y)};
    anchoredPosition = local - AnchorReference(parent);
}

Vec2 RectTransform::ScreenScale() const { return GetFrame().scale; }

RectTransform::Rect RectTransform::ScreenRect() const { return GetFrame().ScreenRect(); }

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    const Frame frame = GetFrame();
    // Corners are taken in local order and not sorted, so under a negative scale the first one is
    // no longer the lower-left on screen, unlike in ScreenRect.
    const Vec2 lo = -frame.pivot * frame.size;
    const Vec2 hi = (Vec2(1.0f) - frame.pivot) * frame.size;
    auto at = [&](float x, float y) {
        const Vec2 p = frame.ToScreen(Vec2(x, y));
        return Vec3(p.x, p.y, 0.0f);
    };
    return {at(lo.x, lo.y), at(lo.x, hi.y), at(hi.x, hi.y), at(hi.x, lo.y)};
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) const {
    const Frame frame = GetFrame();
    const Vec2 offset = screenPoint - frame.origin;
    // On an axis of zero scale every screen point maps to 0, the pivot.
    return Vec2(DivideOr(offset.x, frame.scale.x, 0.0f), DivideOr(offset.y, frame.scale.y, 0.0f));
}

void RectTransform::SetParent(Object* parent, bool keepScreenPlacement) {
    Object& self = GetObject();
    // Both values are computed through the parent chain, so they must be read before the object
    // changes parent.
    const Vec2 screenPosition = ScreenPosition();
    const Vec2 screenScale = ScreenScale();
    self.SetParent(parent, false);
    if (self.Parent() != parent || !keepScreenPlacement) {
        return;  // refused (logged by the object), or the layout values are meant to stay
    }
    if (OwnRootCanvas() == nullptr) {
        // Screen scale is parent scale times local scale, so dividing by the new parent's gives
        // the local one: 2 on screen under a parent at 4 becomes 0.5. Depth scale is untouched.
        const Vec2 parentScale = ParentFrame().scale;
        Vec3 scale = self.LocalScale();
        scale.x = DivideOr(screenScale.x, parentScale.x, scale.x);
        scale.y = DivideOr(screenScale.y, parentScale.y, scale.y);
        self.SetLocalScale(scale);
    }
    SetScreenPosition(screenPosition);
}

RectTransform::Frame RectTransform::ParentFrame() const {
    // Ancestors with neither component are passed over, and their scale does not count. The
    // rectangle is tested before the canvas, so an object with both answers through its own
    // GetFrame.
    for (const Object* p = GetObject().Parent(); p != nullptr; p = p->Parent()) {
        if (const RectTransform* rect = p->GetComponent<RectTransform>()) {
            return rect->GetFrame();
        }
        if (const Canvas* canvas = p->GetComponent<Canvas>()) {
            return CanvasFrame(*canvas);
        }
    }
    return ScreenFrame(GetWorld());
}

RectTransform::Frame RectTransform::GetFrame() const {
    // A root canvas ignores its anchors and anchoredPosition; in screen space its sizeDelta and
    // pivot are ignored too.
    if (const Canvas* canvas = OwnRootCanvas()) {
        Frame frame = CanvasFrame(*canvas);
        if (!canvas->IsScreenSpace()) {
            frame.size = sizeDelta;
            frame.pivot = pivot;
        }
        return frame;
    }
    return ChildFrame(ParentFrame(), *this);
}

RectTransform::Frame RectTransform::ChildFrame(const Frame& parent, const RectTransform& child) {
    const Vec3 scale = child.GetObject().LocalScale();
    Frame frame;
    // In a parent 800 wide with pivot 0.5, origin 400 and scale 1, a child anchored at 0 has
    // reference -400; anchoredPosition 50 then gives screen x 50.
    frame.origin = parent.ToScreen(child.AnchorReference(parent) + child.anchoredPosition);
    frame.scale = parent.scale * Vec2(scale.x, scale.y);
    frame.size = child.sizeDelta + parent.size * (child.anchorMax - child.anchorMin);
    frame.pivot = child.pivot;
    return frame;
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas) {
    const Object& object = canvas.GetObject();
    if (!canvas.IsScreenSpace()) {
        // A world-space canvas sits where its object is; only its own size matters for layout.
        const Vec3 position = object.Position();
        const Vec3 scale = object.LossyScale();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        return Frame{Vec2(position.x, position.y), Vec2(scale.x, scale.y),
                     rect != nullptr ? rect->sizeDelta.Value() : Vec2(0.0f),
                     rect != nullptr ? rect->pivot.Value() : Vec2(0.5f)};
    }
    const float factor = canvas.EffectiveScaleFactor();
    const Vec2 screen = UiScreen::SizeOf(object.GetWorld());
    // Size is divided by the factor so that size times scale covers the screen exactly: 1920
    // pixels at factor 2 are 960 units.
    return Frame{screen * 0.5f, Vec2(factor), screen / factor, Vec2(0.5f)};
}

Canvas* RectTransform::GetCanvas() const { return GetObject().GetComponentInParent<Canvas>(); }

Vec2 RectTransform::AnchorReference(const Frame& parent) const {
    // With stretched anchors the reference lies between them at the pivot's fraction: anchors 0.2
    // and 0.6 with pivot 0.5 give 0.4, which in a parent 100 wide with pivot 0.5 is -10.
    const Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return -parent.pivot * parent.size + parent.size * anchor;
}

const Canvas* RectTransform::OwnRootCanvas() const {
    const Canvas* canvas = GetObject().GetComponent<Canvas>();
    // A nested canvas yields null and is laid out like an ordinary rectangle.
    return canvas != nullptr && canvas->IsRootCanvas() ? canvas : nullptr;
}

}  // namespace engine
