#include "platform/ui/HitGrid.h"

#include "platform/core/LayoutVersion.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiScreen.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace engine {

namespace {

// More cells than this per axis buy nothing but memory.
constexpr int kMostCellsPerAxis = 256;

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(Vec2 a, Vec2 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y); }

bool IsFinite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Screen-space root canvases in draw order: by sorting order, the later made on top among equals.
std::vector<Canvas*> RootCanvases(const std::vector<Canvas*>& canvases) {
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases) {
        if (c->IsActiveAndEnabled() && c->IsScreenSpace() && c->IsRootCanvas()) {
            roots.push_back(c);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) {
            return a->sortingOrder < b->sortingOrder;
        }
        return a->GetObject().CreationId() < b->GetObject().CreationId();
    });
    return roots;
}

// Calls visit(object, screen rectangle) for every element under `object` that takes hits, in draw
// order (bottom first): depth first, later siblings over earlier ones. With kWatch it also marks
// what it reads for the layout watch: every object it reaches, with the transform of those whose
// rectangle it lays out.
template <bool kWatch, class Visit>
void Walk(Object& object, const RectTransform::Frame& parentFrame, bool isRoot, Visit& visit) {
    if (!object.ActiveInHierarchy()) {
        if constexpr (kWatch) {
            object.WatchLayout(false);
        }
        return;
    }
    const Canvas* canvas = object.GetComponent<Canvas>();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    if constexpr (kWatch) {
        object.WatchLayout(rect != nullptr);
    }
    if (canvas != nullptr && !canvas->IsEnabled()) {
        return;  // a disabled canvas hides its whole tree
    }
    RectTransform::Frame frame = parentFrame;
    if (rect != nullptr) {
        frame = isRoot ? rect->GetFrame() : RectTransform::ChildFrame(parentFrame, *rect);
    } else if (canvas != nullptr) {
        frame = RectTransform::CanvasFrame(*canvas);
    }
    if (rect != nullptr) {
        for (const auto& c : object.Components()) {
            const Graphic* g = Object::As<Graphic>(*c);
            if (g != nullptr && !g->IsPendingDestroy() && g->raycastTarget && g->IsActiveAndEnabled()) {
                visit(object, frame.ScreenRect());
                break;
            }
        }
    }
    for (Object* child : object.Children()) {
        Walk<kWatch>(*child, frame, false, visit);
    }
}

// Marks an object and everything above it for the layout watch.
void WatchUpwards(Object& object, bool transform) {
    for (Object* o = &object; o != nullptr; o = o->Parent()) {
        o->WatchLayout(transform);
    }
}

}  // namespace

std::vector<Object*> HitGrid::RaycastAllByWalk(const World& world, Vec2 screenPoint) {
    std::vector<Object*> hits;  // in draw order, bottom first
    auto visit = [&](Object& object, const RectTransform::Rect& rect) {
        if (rect.Contains(screenPoint)) {
            hits.push_back(&object);
        }
    };
    for (Canvas* c : RootCanvases(world.FindAll<Canvas>())) {
        Walk<false>(c->GetObject(), RectTransform::CanvasFrame(*c), true, visit);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool HitGrid::RefreshWhenSettled(World& world) {
    if (IsCurrent(world)) {
        return true;
    }
    const std::uint64_t version = LayoutVersion::Current();
    const std::uint32_t watchRound = world.LayoutWatchRound();
    if (version != seenVersion_ || watchRound != seenWatchRound_) {
        seenVersion_ = version;
        seenWatchRound_ = watchRound;
        return false;
    }
    Build(world);
    return true;
}

bool HitGrid::IsCurrent(const World& world) const {
    if (version_ != LayoutVersion::Current() || watchRound_ != world.LayoutWatchRound() ||
        !SameBits(screen_, UiScreen::SizeOf(world))) {
        return false;
    }
    // Every canvas is still alive here: removing one would have moved the layout count on.
    return std::all_of(canvases_.begin(), canvases_.end(), [](const CanvasState& s) {
        return s.canvas->renderMode == s.renderMode && SameBits(s.canvas->scaleFactor, s.scaleFactor) &&
               s.canvas->sortingOrder == s.sortingOrder;
    });
}

void HitGrid::Build(World& world) {
    version_ = LayoutVersion::Current();
    world.RenewLayoutWatch();
    watchRound_ = world.LayoutWatchRound();
    screen_ = UiScreen::SizeOf(world);

    const std::vector<Canvas*> canvases = world.FindAll<Canvas>();
    canvases_.clear();
    for (Canvas* c : canvases) {
        canvases_.push_back({c, c->renderMode, c->scaleFactor, c->sortingOrder});
        // Whether a canvas is a root depends on every object above it; a nested world-space
        // canvas without a rectangle of its own is placed by their transforms too.
        Object& object = c->GetObject();
        const bool placedByTransforms =
            !c->IsScreenSpace() && object.GetComponent<RectTransform>() == nullptr && !c->IsRootCanvas();
        WatchUpwards(object, placedByTransforms);
    }

    targets_.clear();
    auto gather = [this](Object& object, const RectTransform::Rect& rect) {
        targets_.push_back({&object, rect});
    };
    for (Canvas* c : RootCanvases(canvases)) {
        Walk<true>(c->GetObject(), RectTransform::CanvasFrame(*c), true, gather);
    }
    Bucket();
}

namespace {
// The cell of a coordinate already scaled to cells, within 0 … count - 1. It never decreases as the
// coordinate grows; NaN (an infinite distance times a zero scale) takes the first cell.
int CellOf(float scaled, int count) {
    if (!(scaled > 0.0f)) {
        return 0;
    }
    const auto last = static_cast<float>(count - 1);
    return scaled >= last ? count - 1 : static_cast<int>(scaled);
}
}  // namespace

int HitGrid::Column(float x) const { return CellOf((x - origin_.x) * cellsPerUnit_.x, columns_); }

int HitGrid::Row(float y) const { return CellOf((y - origin_.y) * cellsPerUnit_.y, rows_); }

void HitGrid::Bucket() {
    everywhere_.clear();
    cellStart_.clear();
    cellItems_.clear();
    columns_ = rows_ = 0;

    // The grid spans the finite rectangles, with their far edges worked out as Contains does.
    std::vector<std::uint32_t> placed;
    Vec2 lo{0.0f};
    Vec2 hi{0.0f};
    for (std::uint32_t i = 0; i < targets_.size(); ++i) {
        const RectTransform::Rect& r = targets_[i].rect;
        const Vec2 far{r.min.x + r.size.x, r.min.y + r.size.y};
        if (!IsFinite(r.min) || !IsFinite(far)) {
            everywhere_.push_back(i);
            continue;
        }
        lo = placed.empty() ? r.min : glm::min(lo, r.min);
        hi = placed.empty() ? far : glm::max(hi, far);
        placed.push_back(i);
    }
    if (placed.empty()) {
        return;
    }
    const Vec2 extent = hi - lo;
    const int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(placed.size())))), 1,
                                kMostCellsPerAxis);
    columns_ = extent.x > 0.0f && std::isfinite(extent.x) ? side : 1;
    rows_ = extent.y > 0.0f && std::isfinite(extent.y) ? side : 1;
    origin_ = lo;
    cellsPerUnit_ = {columns_ > 1 ? static_cast<float>(columns_) / extent.x : 0.0f,
                     rows_ > 1 ? static_cast<float>(rows_) / extent.y : 0.0f};

    // A point inside a rectangle falls in a cell between those of its corners, since the cell of a
    // coordinate never decreases as the coordinate grows.
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    const std::size_t large = std::max<std::size_t>(16, cells / 8);
    struct Span {
        std::uint32_t target;
        int c0, c1, r0, r1;
    };
    std::vector<Span> spans;
    spans.reserve(placed.size());
    cellStart_.assign(cells + 1, 0);
    for (std::uint32_t i : placed) {
        const RectTransform::Rect& r = targets_[i].rect;
        const Span s{i, Column(r.min.x), Column(r.min.x + r.size.x), Row(r.min.y), Row(r.min.y + r.size.y)};
        const auto covered =
            static_cast<std::size_t>(s.c1 - s.c0 + 1) * static_cast<std::size_t>(s.r1 - s.r0 + 1);
        if (covered > large) {
            everywhere_.push_back(i);
            continue;
        }
        spans.push_back(s);
        for (int row = s.r0; row <= s.r1; ++row) {
            for (int column = s.c0; column <= s.c1; ++column) {
                ++cellStart_[static_cast<std::size_t>(row * columns_ + column) + 1];
            }
        }
    }
    std::sort(everywhere_.begin(), everywhere_.end());
    for (std::size_t c = 0; c < cells; ++c) {
        cellStart_[c + 1] += cellStart_[c];
    }
    cellItems_.resize(cellStart_[cells]);
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    // Spans are in draw order, so every cell's list comes out ascending.
    for (const Span& s : spans) {
        for (int row = s.r0; row <= s.r1; ++row) {
            for (int column = s.c0; column <= s.c1; ++column) {
                cellItems_[fill[static_cast<std::size_t>(row * columns_ + column)]++] = s.target;
            }
        }
    }
}

template <class Visit>
void HitGrid::Candidates(Vec2 screenPoint, Visit&& visit) const {
    const std::uint32_t* cell = nullptr;
    const std::uint32_t* cellEnd = nullptr;
    if (columns_ > 0 && IsFinite(screenPoint)) {
        const auto c = static_cast<std::size_t>(Row(screenPoint.y) * columns_ + Column(screenPoint.x));
        cell = cellItems_.data() + cellStart_[c];
        cellEnd = cellItems_.data() + cellStart_[c + 1];
    }
    // Both lists ascend and share no element: merge them from the top down.
    auto fromCell = cellEnd;
    auto fromEverywhere = everywhere_.data() + everywhere_.size();
    while (fromCell != cell || fromEverywhere != everywhere_.data()) {
        std::uint32_t index;
        if (fromEverywhere == everywhere_.data() ||
            (fromCell != cell && *(fromCell - 1) > *(fromEverywhere - 1))) {
            index = *--fromCell;
        } else {
            index = *--fromEverywhere;
        }
        const Target& t = targets_[index];
        if (t.rect.Contains(screenPoint) && visit(t.object)) {
            return;
        }
    }
}

void HitGrid::RaycastAll(Vec2 screenPoint, std::vector<Object*>& hits) const {
    hits.clear();
    Candidates(screenPoint, [&hits](Object* o) {
        hits.push_back(o);
        return false;
    });
}

Object* HitGrid::Raycast(Vec2 screenPoint) const {
    Object* top = nullptr;
    Candidates(screenPoint, [&top](Object* o) {
        top = o;
        return true;
    });
    return top;
}

}  // namespace engine
