#pragma once
// Pieces the UI tests lay their screens out with.

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace uitest {

// An image of `size` under `parent`, placed by its lower-left corner in the parent's units.
inline engine::Object& Widget(engine::World& world, const std::string& name, engine::Object& parent,
                              engine::Vec2 lowerLeft, engine::Vec2 size = {100, 100}) {
    engine::Object& o = world.CreateObject(name, &parent);
    auto* rect = o.AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0, 0};
    rect->anchoredPosition = lowerLeft;
    rect->sizeDelta = size;
    o.AddComponent<engine::Image>();
    return o;
}

}  // namespace uitest
