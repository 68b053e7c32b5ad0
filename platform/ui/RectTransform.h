#pragma once
// The layout rectangle of a UI object. Its placement is given relative to the rectangle of the
// nearest ancestor that has one (or the canvas, or the screen): anchors pick a point (or an area)
// of the parent rectangle as fractions of it, the pivot is a point of this rectangle as fractions of
// its size, and `anchoredPosition` (the layout position) is the pivot's offset from the anchor
// point in canvas units, x right and y up. The scale is the object's local scale (x and y).
//
// UI placement lives here, not in the object's transform position: the on-screen position of a
// widget is computed from these fields down the parent chain on each query.

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/ui/LayoutValue.h"

#include <array>

namespace engine {

class Canvas;
class Object;

class RectTransform : public Component {
  public:
    // An axis-aligned rectangle: lower-left corner and size.
    struct Rect {
        Vec2 min{0.0f};
        Vec2 size{0.0f};
        Vec2 Max() const { return min + size; }
        Vec2 Center() const { return min + size * 0.5f; }
        // Edges included, so neighbouring cells that touch both claim the shared edge; the hit test
        // resolves that by draw order.
        bool Contains(Vec2 point) const {
            return point.x >= min.x && point.y >= min.y && point.x <= min.x + size.x &&
                   point.y <= min.y + size.y;
        }
    };
    // Where a rectangle lies on screen: the screen position of its pivot, screen units per local
    // unit on each axis, its size in local units and its pivot.
    struct Frame {
        Vec2 origin{0.0f};
        Vec2 scale{1.0f};
        Vec2 size{0.0f};
        Vec2 pivot{0.5f};
        // Screen point of a point given relative to the pivot, in local units.
        Vec2 ToScreen(Vec2 local) const { return origin + local * scale; }
        Rect ScreenRect() const;
    };

    static constexpr bool kAffectsLayout = true;

    LayoutVec2 anchorMin{Vec2(0.5f, 0.5f)};
    LayoutVec2 anchorMax{Vec2(0.5f, 0.5f)};
    LayoutVec2 pivot{Vec2(0.5f, 0.5f)};
    LayoutVec2 anchoredPosition{Vec2(0.0f, 0.0f)};
    // Size minus the part the anchors stretch over (with point anchors, simply the size).
    LayoutVec2 sizeDelta{Vec2(100.0f, 100.0f)};

    // Size in local units under the current anchors.
    Vec2 Size() const;
    // Sets `sizeDelta` so that Size() becomes `size` under the current anchors.
    void SetSize(Vec2 size);
    // This rectangle in its own local units, relative to its pivot.
    Rect LocalRect() const;

    Vec3 LocalScale() const;
    void SetLocalScale(Vec3 scale);

    // On-screen placement (screen units, origin bottom-left, y up). For a screen-space canvas the
    // screen position is also the UI's world position.
    Vec2 ScreenPosition() const;
    // Moves the pivot to `screenPosition` by changing the layout position only.
    void SetScreenPosition(Vec2 screenPosition);
    // Screen units per local unit, from the canvas scale factor and every scale down to this one.
    Vec2 ScreenScale() const;
    Rect ScreenRect() const;
    // The four corners on screen (depth 0): bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // A screen point in this rectangle's local units, relative to its pivot.
    Vec2 ScreenToLocal(Vec2 screenPoint) const;

    // Attaches the object under `parent` (none: the scene root). With `keepScreenPlacement` the
    // pivot stays where it is on screen and the scale is adjusted so the on-screen size stays;
    // otherwise the layout position, anchors, pivot, size and local scale are kept as they are.
    void SetParent(Object* parent, bool keepScreenPlacement = true);

    // The rectangle that this one is laid out in: the nearest ancestor's rectangle, else the canvas
    // above it, else the whole screen at scale 1.
    Frame ParentFrame() const;
    Frame GetFrame() const;
    // The frame of `child` laid out inside a parent whose frame is `parent`.
    static Frame ChildFrame(const Frame& parent, const RectTransform& child);
    // The frame of a root canvas that has no rectangle of its own.
    static Frame CanvasFrame(const Canvas& canvas);
    // The canvas this rectangle is drawn on: the nearest one on itself or an ancestor.
    Canvas* GetCanvas() const;

  private:
    // Offset of this rectangle's anchor point from the parent's pivot, in the parent's units.
    Vec2 AnchorReference(const Frame& parent) const;
    // Whether this object carries a root canvas, which lays itself out over the screen.
    const Canvas* OwnRootCanvas() const;
};

}  // namespace engine
