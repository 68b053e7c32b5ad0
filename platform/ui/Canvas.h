#pragma once
// The root of a UI tree. A screen-space canvas covers the whole screen: its rectangle is the screen
// divided by `scaleFactor`, so canvas units are screen units unless a scale factor is set. While the
// component is disabled nothing under it is drawn or takes pointer hits. Canvases with a higher
// `sortingOrder` draw above lower ones; among equals, the one made later draws on top.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace engine {

class Canvas : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    // Adding, removing, enabling or disabling a canvas counts as a layout change. Canvases are
    // few, so the hit grid compares the fields below with what it was built from instead.
    static constexpr bool kAffectsLayout = true;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float scaleFactor = 1.0f;
    int sortingOrder = 0;

    // True for a canvas with no UI rectangle or canvas above it: it lays out its own tree.
    bool IsRootCanvas() const;
    bool IsScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    // Screen units per canvas unit; a scale factor of zero or less counts as 1.
    float EffectiveScaleFactor() const { return scaleFactor > 0.0f ? scaleFactor : 1.0f; }
    // The canvas rectangle's size in canvas units: for a root screen-space canvas the screen size
    // over the scale factor, otherwise its own rectangle's size.
    Vec2 Size() const;
};

}  // namespace engine
