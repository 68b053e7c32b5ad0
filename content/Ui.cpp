/*
 * Lays out screen elements as child objects with a rectangle, either pinned to one anchor point or
 * stretched over the parent. Labels build on the stretched panel, and buttons combine a pinned
 * rectangle, an image and a label. Clicks reach the game through messages sent by name, so a
 * screen needs no link to the receiver's type.
 */
#include "content/Ui.h"

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::ui {

// Both anchors meet in one point, so the size stays fixed when the parent is resized. For example,
// a 140 by 70 button at the bottom right with offset (-80, 45) keeps a gap of 10 to both edges.
engine::RectTransform& Place(engine::Object& o, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    auto* rect = o.AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = offset;
    rect->SetSize(size);
    return *rect;
}

engine::Object& Canvas(engine::World& world, const std::string& name, int order, engine::Object* parent) {
    engine::Object& o = world.CreateObject(name, parent);
    o.AddComponent<engine::Canvas>()->sortingOrder = order;
    return o;
}

engine::Object& Panel(engine::World& world, engine::Object& parent, const std::string& name) {
    engine::Object& o = world.CreateObject(name, &parent);
    // The anchors span the parent's opposite corners and the size difference is zero, so the panel
    // follows the parent's size.
    auto* rect = o.AddComponent<engine::RectTransform>();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    return o;
}

engine::Text& Label(engine::World& world, engine::Object& parent, const std::string& name,
                    const std::string& text, int fontSize) {
    auto* label = Panel(world, parent, name).AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    // Text must not catch the pointer, or a caption would cover the button it lies on.
    label->raycastTarget = false;
    return *label;
}

engine::Button& MakeButton(engine::World& world, engine::Object& parent, const std::string& name,
                           const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset) {
    engine::Object& o = world.CreateObject(name, &parent);
    Place(o, anchor, offset, kButtonSize);
    o.AddComponent<engine::Image>()->sprite = engine::Sprite{"ui_button", kButtonSize};
    Label(world, o, "Caption", caption, 18);
    return *o.AddComponent<engine::Button>();
}

void Bind(engine::Button& button, engine::Object& target, std::string_view operation) {
    // The listener outlives this call, so it keeps its own copy of the name and a reference that
    // turns empty when the target is destroyed; a later click then does nothing.
    button.onClick.AddListener(
        [target = engine::Ref<engine::Object>(&target), name = std::string(operation)] {
            if (engine::Object* o = target.Get()) {
                o->SendMessage(name);
            }
        });
}

}  // namespace content::ui
