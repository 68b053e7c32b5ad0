#pragma once
// The UI elements that take pointer hits, gathered once in draw order and bucketed by where they lie
// on screen, so that a pointer query tests only the few elements in the pointer's bucket instead of
// walking every canvas. The grid is gathered by the same walk that answers a query the long way
// (RaycastAllByWalk), and gathered again whenever anything that walk reads may have changed: the
// layout count moved on (LayoutVersion: layout fields, layout components, and the objects the walk
// marked), another cache renewed the world's layout watch, the screen size differs, or a canvas's
// render mode, scale factor or sorting order differs from what it was built with. So it answers
// exactly as the walk would; a steady frame costs a handful of comparisons and one bucket.
//
// Elements whose rectangle is not finite, or covers a large part of the grid (backgrounds,
// full-screen panels), sit in one list that every query tests too, merged in draw order.

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace engine {

class Object;
class World;

class HitGrid {
  public:
    // The elements under a screen point that accept hits, topmost first, by walking every
    // screen-space root canvas: what the grid answers, the long way.
    static std::vector<Object*> RaycastAllByWalk(const World& world, Vec2 screenPoint);

    // Gathers the grid again if the layout it was built from may have changed, but only once the
    // layout has settled: false, leaving the grid as it is, while the layout has changed since the
    // last query (an icon dragged, a bar filling, frame after frame),
    // where a grid gathered now would be thrown away at the next query and costs several walks.
    // The caller walks instead; the first query that finds the layout as the last one left it
    // gathers the grid.
    bool RefreshWhenSettled(World& world);
    // As RaycastAllByWalk, from the grid as last refreshed.
    void RaycastAll(Vec2 screenPoint, std::vector<Object*>& hits) const;
    Object* Raycast(Vec2 screenPoint) const;

  private:
    struct Target {
        Object* object;
        RectTransform::Rect rect;
    };
    // A canvas's fields that are read straight from it, as the grid was built with them.
    struct CanvasState {
        const Canvas* canvas;
        Canvas::RenderMode renderMode;
        float scaleFactor;
        int sortingOrder;
    };

    bool IsCurrent(const World& world) const;
    void Build(World& world);
    void Bucket();
    int Column(float x) const;
    int Row(float y) const;
    // Visits the targets that may hold the point, topmost first, until `visit` returns true.
    template <class Visit>
    void Candidates(Vec2 screenPoint, Visit&& visit) const;

    // The layout as the last query that found the grid out of date saw it.
    std::uint64_t seenVersion_ = ~std::uint64_t{0};
    std::uint32_t seenWatchRound_ = 0;

    std::uint64_t version_ = 0;
    std::uint32_t watchRound_ = 0;
    Vec2 screen_{0.0f};
    std::vector<CanvasState> canvases_;

    // Draw order, bottom first; buckets and the list below hold indices into it, ascending.
    std::vector<Target> targets_;
    std::vector<std::uint32_t> everywhere_;
    Vec2 origin_{0.0f};
    // Cells per screen unit on each axis.
    Vec2 cellsPerUnit_{0.0f};
    int columns_ = 0;
    int rows_ = 0;
    // Cell c holds cellItems_[cellStart_[c]] … cellItems_[cellStart_[c + 1] - 1].
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellItems_;
};

}  // namespace engine
