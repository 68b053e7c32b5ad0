#pragma once
// The few shapes every screen of the default game is laid out from: an element placed on an anchor
// of its parent, a label filling its parent, a captioned button, and a button wired to a named
// operation of a scene object, as a designer binds one in the editor.

#include "platform/math/Math.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class Object;
class RectTransform;
class Text;
class World;
}  // namespace engine

namespace content::ui {

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr engine::Vec2 kTop{0.5f, 1.0f};
inline constexpr engine::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vec2 kButtonSize{140.0f, 70.0f};

// An element of `size` whose centre sits `offset` from the given anchor of its parent.
engine::RectTransform& Place(engine::Object& o, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size);
// A screen-space canvas drawn above lower `order`s.
engine::Object& Canvas(engine::World& world, const std::string& name, int order,
                       engine::Object* parent = nullptr);
// A panel filling its parent, holding nothing yet.
engine::Object& Panel(engine::World& world, engine::Object& parent, const std::string& name);
engine::Text& Label(engine::World& world, engine::Object& parent, const std::string& name,
                    const std::string& text, int fontSize);
engine::Button& MakeButton(engine::World& world, engine::Object& parent, const std::string& name,
                           const std::string& caption, engine::Vec2 anchor, engine::Vec2 offset);
// A click delivers `operation` to `target` by name, for as long as the target lives.
void Bind(engine::Button& button, engine::Object& target, std::string_view operation);

}  // namespace content::ui
